#pragma once
// How a run stands when it is reported; the name is the analytics event name.
#include <array>
#include <string>

enum class SONG_STATUS {
    song_fail = 0,
    song_start = 1,
    song_end = 2,
    song_retry = 3,
    song_revival = 4,
    song_result = 5,
};

// The value's name as it is sent or stored; "" for a number outside the list.
inline std::string ToString(SONG_STATUS value) {
    static const std::array<const char*, 6> names = {"song_fail",  "song_start",   "song_end",
                                                     "song_retry", "song_revival", "song_result"};
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}
