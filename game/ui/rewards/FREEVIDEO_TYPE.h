#pragma once
// The kinds of free-video offer.
#include <array>
#include <string>

enum class FREEVIDEO_TYPE {
    SONG = 0,
    BALL = 1,
    THEME = 2,
    DIAMOND = 3,
    HOURLY = 4,
};

// The value's name as it is sent; "" for a number outside the list.
inline std::string ToString(FREEVIDEO_TYPE value) {
    static const std::array<const char*, 5> names = {"SONG", "BALL", "THEME", "DIAMOND", "HOURLY"};
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}
