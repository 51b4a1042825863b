#pragma once
// How a run (or its continue or replay) was paid for.
#include <array>
#include <string>

enum class SONG_PLAY_COST {
    None = 0,
    Diamonds = 1,
    RewardVideo = 2,
    Live = 3,
    Free = 4,
};

// The value's name as it is sent or stored; "" for a number outside the list.
inline std::string ToString(SONG_PLAY_COST value) {
    static const std::array<const char*, 5> names = {"None", "Diamonds", "RewardVideo", "Live", "Free"};
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}
