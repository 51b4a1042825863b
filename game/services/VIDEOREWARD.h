#pragma once
// What a rewarded video pays for.
#include <array>
#include <string>

enum class VIDEOREWARD {
    SKIPABLE = 0,
    UNLOCKBALL = 1,
    UNLOCKTHEME = 2,
    UNLOCKSONG = 3,
    CONTINUE = 4,
    GETDIAMOND = 5,
    X2DIAMOND = 6,
    UPLOADSONG = 7,
    SKIPABLE_ENDGAME = 8,
    SKIPABLE_SCROLL = 9,
};

// The value's name as it is sent or stored; "" for a number outside the list.
inline std::string ToString(VIDEOREWARD value) {
    static const std::array<const char*, 10> names = {
        "SKIPABLE",   "UNLOCKBALL", "UNLOCKTHEME", "UNLOCKSONG",       "CONTINUE",
        "GETDIAMOND", "X2DIAMOND",  "UPLOADSONG",  "SKIPABLE_ENDGAME", "SKIPABLE_SCROLL"};
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}
