#pragma once
// The state of a song, stored as the value's name ("OPEN" after unlocking).
#include <array>
#include <optional>
#include <string>

enum class SONGTYPE {
    VIDEO = 0,  // unlocked by watching a video
    OPEN = 1,   // playable
    LOCK = 2,   // unlocked with diamonds
    PUSH = 3,   // offered as a new song
    HIDE = 4,   // not listed
};

std::string ToString(SONGTYPE value);                            // "VIDEO" .. "HIDE"; "" when out of range
std::optional<SONGTYPE> ParseSongType(const std::string& text);  // exact name or decimal number 0..4
