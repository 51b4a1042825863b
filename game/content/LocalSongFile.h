#pragma once
// The own-songs file "songlocal.csv": a header line, then one line per song with its path and name
// in Base64 (UTF-8), tempo, start time, price, type and version. Reading goes by the header titles;
// rows of the older plain form (a path holding ".mp3" as text) are ignored.
#include <string>
#include <vector>

#include "game/content/Item.h"

class LocalSongFile {
  public:
    static inline const std::string header = "Path,Name,BMP,StartTime,Diamonds,Type,MP3 version";
    static constexpr engine::NumberRange<float> kStartTimes{0, 20 * 60};  // a first beat within a song

    struct Result {
        // In file order, one per path; type "OPEN"; a tempo outside Item::kTempos made 100, a start
        // outside kStartTimes made 0.
        std::vector<Item> songs;
        std::vector<std::string> errors;  // Base64 that did not decode (the row is kept as decoded)
    };
    static Result Read(const std::string& csv);
    static std::string Write(const std::vector<Item>& songs);  // no line feed after the last line
};
