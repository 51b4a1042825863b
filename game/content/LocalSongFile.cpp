/*
 * Converts between the text of the own-songs file and Item objects. Read splits the text into a
 * grid, finds columns by title, decodes and range-checks each row and drops repeated paths. Write
 * produces the same columns in the fixed order of the header, so a change to that header has to be
 * matched in both directions.
 */
#include "game/content/LocalSongFile.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "game/content/CsvReader.h"
#include "game/data/Util.h"

namespace {

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The whole text must be a number: "120" gives 120, while "120 bpm", an empty cell, an overflow,
// infinity or NaN gives 0.
template <typename T>
T NumberOr0(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return T{};
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return T{};
    return value;
}

// A failed decode does not lose the row: the raw cell text stands in for the value and the message
// goes to the caller through errors.
std::string Decoded(const std::string& base64, std::vector<std::string>& errors) {
    if (auto text = Util::TryBase64Decode(base64)) return *text;
    errors.push_back("cannot decode \"" + base64 + "\" of songlocal.csv");
    return base64;
}

std::string FormatNumber(float value) { return Util::FormatNumber(value); }

// A tempo below the playable ones is the default tempo's place holder. A tempo above them, or a first
// beat outside any song, was not written by the game: the song plays at the default tempo from its
// start, as one without a tempo does, and the line says so.
void RangeChecked(Item& song) {
    if (song.bmp > Item::kTempos.max) {
        engine::Log::Warning("Pondrel LocalSongFile.Read ex: tempo " + FormatNumber(song.bmp) + " of " + song.path +
                             " is not " + Item::kTempos.Text() + "; 100 taken");
    }
    if (!Item::kTempos.Contains(song.bmp)) song.bmp = 100;
    if (!LocalSongFile::kStartTimes.Contains(song.startTime)) {
        engine::Log::Warning("Pondrel LocalSongFile.Read ex: first beat " + FormatNumber(song.startTime) + " of " +
                             song.path + " is not " + LocalSongFile::kStartTimes.Text() + "; 0 taken");
        song.startTime = 0;
    }
}

}  // namespace

LocalSongFile::Result LocalSongFile::Read(const std::string& csv) {
    Result result;
    CsvGrid grid = CsvReader::SplitCsvGrid(csv);
    if (grid.empty()) return result;
    std::map<std::string, size_t> column;
    // emplace keeps the first column when a title occurs twice.
    for (size_t c = 0; c < grid[0].size(); ++c) column.emplace(Trim(grid[0][c]), c);
    // A missing column or a row that is too short reads as an empty cell. That skips the row for
    // Path and Name and becomes 0 for the numbers.
    auto cell = [&](const std::vector<std::string>& row, const std::string& title) {
        auto it = column.find(title);
        return it == column.end() || it->second >= row.size() ? std::string() : Trim(row[it->second]);
    };
    std::set<std::string> seen;
    for (size_t r = 1; r < grid.size(); ++r) {
        const auto& row = grid[r];
        std::string path = cell(row, "Path");
        std::string name = cell(row, "Name");
        // Tested before decoding: a dot is not in the Base64 alphabet, so an encoded path cannot
        // match here.
        if (path.empty() || name.empty() || path.find(".mp3") != std::string::npos) continue;
        Item item(Decoded(path, result.errors), Decoded(name, result.errors),
                  NumberOr0<float>(cell(row, "BMP")), NumberOr0<float>(cell(row, "StartTime")),
                  NumberOr0<int>(cell(row, "Diamonds")), "OPEN", NumberOr0<int>(cell(row, "MP3 version")));
        RangeChecked(item);
        // Compared by decoded path, so the first row wins. A repeated row has already passed
        // through decoding and RangeChecked and may have left messages.
        if (!seen.insert(item.path).second) continue;
        result.songs.push_back(std::move(item));
    }
    return result;
}

// Base64 keeps commas, quotes and line breaks in a path or name from splitting the row. The type
// is written out, but Read does not look at it and gives each song "OPEN".
std::string LocalSongFile::Write(const std::vector<Item>& songs) {
    std::string out = header;
    for (const Item& song : songs)
        out += "\n" + Util::Base64Encode(song.path) + "," + Util::Base64Encode(song.name) + "," +
               FormatNumber(song.bmp) + "," + FormatNumber(song.startTime) + "," +
               std::to_string(song.diamonds) + "," + song.type + "," + std::to_string(song.version);
    return out;
}
