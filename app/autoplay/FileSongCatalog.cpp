/*
 * Turns a JSON array of songs into the item list that the rest of the game reads through
 * SongCatalog. A file is read whole and handed to the text loader, which builds a separate list
 * and replaces the current one once at least one usable song was found. Listeners run after that
 * replacement, so they see the new songs.
 */
#include "app/autoplay/FileSongCatalog.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

// A catalogue field of either JSON kind: some servers write numbers as text.
float NumberField(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return 0;
    if (it->is_number()) return it->get<float>();
    if (it->is_string()) {
        try {
            // stof reads the leading number, so "128 bpm" gives 128; text without one, or out of
            // float's range, throws and counts as 0.
            return std::stof(it->get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

std::string TextField(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return "";
    if (it->is_string()) return it->get<std::string>();
    // A numeric id becomes its JSON text: 12 turns into "12".
    if (it->is_number()) return it->dump();
    return "";
}

}  // namespace

bool FileSongCatalog::LoadText(const std::string& text, std::string& error) {
    // With exceptions off, malformed text yields a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        error = "the catalogue is not a JSON array";
        return false;
    }
    std::vector<Item> songs;
    std::set<std::string> seen;
    for (const auto& entry : doc) {
        if (!entry.is_object()) continue;
        Item item;
        item.path = TextField(entry, "path");
        if (item.path.empty() || !seen.insert(item.path).second) continue;  // first entry of an id wins
        item.name = TextField(entry, "name");
        item.bmp = NumberField(entry, "bmp");
        item.startTime = NumberField(entry, "startTime");
        item.diamonds = static_cast<int>(NumberField(entry, "diamonds"));
        item.type = TextField(entry, "type");
        item.version = static_cast<int>(NumberField(entry, "version"));
        item.tags = TextField(entry, "tags");
        item.theme = static_cast<int>(NumberField(entry, "theme"));
        item.categoryId = TextField(entry, "categoryId");
        songs.push_back(std::move(item));
    }
    if (songs.empty()) {
        error = "the catalogue lists no songs";
        return false;
    }
    // A failed load returns before this point and keeps the old songs. A successful one
    // invalidates pointers to earlier items.
    songs_ = std::move(songs);
    for (auto& listener : listeners_) listener();
    return true;
}

bool FileSongCatalog::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), error);
}
