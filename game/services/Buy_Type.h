#pragma once
// What a purchase or a use of an item was about.
#include <array>
#include <string>

enum class Buy_Type {
    BALL = 0,
    SONG = 1,
    CONTINUE = 2,
    LOCAL_SONG = 3,
};

// The value's name as it is sent or stored; "" for a number outside the list.
inline std::string ToString(Buy_Type value) {
    static const std::array<const char*, 4> names = {"BALL", "SONG", "CONTINUE", "LOCAL_SONG"};
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}
