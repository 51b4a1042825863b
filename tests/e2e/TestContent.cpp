/*
 * Reads the song catalogue from the build's content folder afresh on each call, keeps the entries
 * of type OPEN, and derives the ids and the first song from that list. It also writes an own-song
 * CSV whose paths and names are Base64 text.
 */
#include "tests/e2e/TestContent.h"

#include <fstream>

namespace {

// Written here rather than taken from the game, so that the game's own decoder is what is tested.
std::string Base64(const std::string& text) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < text.size(); i += 3) {
        // Three bytes make four digits, and a short last group is padded: "M" (0x4D) gives n =
        // 0x4D0000, digits 19 and 16, so "TQ==".
        unsigned n = static_cast<unsigned char>(text[i]) << 16;
        if (i + 1 < text.size()) n |= static_cast<unsigned char>(text[i + 1]) << 8;
        if (i + 2 < text.size()) n |= static_cast<unsigned char>(text[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < text.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < text.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

std::vector<nlohmann::json> BundledOpenSongs() {
    std::ifstream in(std::string(VELMORA_BINARY_DIR) + "/content/songconfig.json");
    // With exceptions off, a missing or broken file parses to a discarded value, which is not an
    // array, so the list stays empty.
    nlohmann::json catalogue = nlohmann::json::parse(in, nullptr, false);
    std::vector<nlohmann::json> open;
    if (catalogue.is_array())
        for (const auto& song : catalogue)
            if (song.value("type", "") == "OPEN") open.push_back(song);
    return open;
}

}  // namespace

std::vector<std::string> BundledOpenSongIds() {
    std::vector<std::string> ids;
    for (const nlohmann::json& song : BundledOpenSongs()) ids.push_back(song.value("path", ""));
    return ids;
}

nlohmann::json FirstOpenSong() {
    const std::vector<nlohmann::json> open = BundledOpenSongs();
    // An object rather than null, because value() throws on a null.
    return open.empty() ? nlohmann::json::object() : open.front();
}

std::string FirstOpenSongId() { return FirstOpenSong().value("path", ""); }

void WriteOwnSongList(const std::string& dataFolder, const std::vector<std::string>& names) {
    std::ofstream csv(dataFolder + "/songlocal.csv");
    csv << "Path,Name,BMP,StartTime,Diamonds,Type,MP3 version";
    // Base64 has no commas or line breaks, so no name can split a row.
    for (const std::string& name : names)
        csv << "\n" << Base64(dataFolder + "/" + name + ".mp3") << "," << Base64(name) << ",120,0.5,0,OPEN,1";
}
