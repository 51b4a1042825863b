#pragma once
// Where an achievement stands: never evaluated, reached, reward taken, not reached.
#include <array>
#include <string>

enum class AchievementStatus {
    NONE = 0,
    UNLOCK = 1,
    RECEIVED = 2,
    LOCK = 3,
};

// The value's name as it is sent or stored; "" for a number outside the list.
inline std::string ToString(AchievementStatus value) {
    static const std::array<const char*, 4> names = {"NONE", "UNLOCK", "RECEIVED", "LOCK"};
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}
