#pragma once
// Where a change of the diamond balance came from.
#include <array>
#include <string>

enum class Income_Type {
    IAP = 0,
    PLAY = 1,
    VIDEO = 2,
    VIDEO_X2 = 3,
    ACHIEVEMENT = 4,
    SHARE = 5,
    SHARING = 6,
    DAILY_GIFT = 7,
    NONE = 8,
    HOURLY_GIFT = 9,
    COLLECT_DIAMOND = 10,
    COLLECT_STARS = 11,
};

// The value's name as it is sent or stored; "" for a number outside the list.
inline std::string ToString(Income_Type value) {
    static const std::array<const char*, 12> names = {
        "IAP",     "PLAY",       "VIDEO", "VIDEO_X2",    "ACHIEVEMENT",     "SHARE",
        "SHARING", "DAILY_GIFT", "NONE",  "HOURLY_GIFT", "COLLECT_DIAMOND", "COLLECT_STARS"};
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}
