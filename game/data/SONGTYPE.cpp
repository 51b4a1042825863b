/*
 * Converts song states to and from text through one name table, whose order must match the enum's
 * numbers because the index serves as the value both ways.
 */
#include "game/data/SONGTYPE.h"

#include <charconv>

namespace {
const std::array<const char*, 5> kNames = {"VIDEO", "OPEN", "LOCK", "PUSH", "HIDE"};
}

std::string ToString(SONGTYPE value) {
    auto i = static_cast<size_t>(value);
    return i < kNames.size() ? kNames[i] : "";
}

std::optional<SONGTYPE> ParseSongType(const std::string& text) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i]) return static_cast<SONGTYPE>(i);
    int number = -1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The ptr != end test refuses trailing characters: "1" gives OPEN, "1x" gives nothing.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    if (number < 0 || number >= static_cast<int>(kNames.size())) return std::nullopt;
    return static_cast<SONGTYPE>(number);
}
