#include "game/content/CatalogueReader.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

using nlohmann::json;

constexpr size_t kMaxIdBytes = 255;  // the longest file name the usual file systems take
constexpr double kMaxTempo = 1000;
constexpr double kMaxStartTime = 3600;
constexpr double kMaxDiamonds = 1000000;
constexpr double kMaxVersion = 2147483647;
constexpr double kThemes = 8;

// The id as it may stand in the log: control characters shown as "?", long ones shortened.
std::string Printable(const std::string& id) {
    std::string out = id.substr(0, 80);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return id.size() > out.size() ? out + "... (" + std::to_string(id.size()) + " bytes)" : out;
}

void Refuse(const std::string& id, const std::string& why) {
    engine::Log::Warning("Pondrel RemoteFilesData.LoadConfig ex: song \"" + Printable(id) + "\": " + why);
}

// A number field, also when the server wrote it as text; none when absent, of another kind or not
// a finite number.
std::optional<double> Number(const json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return std::nullopt;
    double value = NAN;
    if (it->is_number()) {
        value = it->get<double>();
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A number field within [low, high] (whole when `whole`), else `fallback` with a log line when the
// field was present.
double Checked(const json& entry, const std::string& id, const char* key, double low, double high,
               bool whole, double fallback) {
    if (!entry.contains(key)) return fallback;
    std::optional<double> value = Number(entry, key);
    if (value && *value >= low && *value <= high && (!whole || std::floor(*value) == *value)) return *value;
    Refuse(id, std::string("field \"") + key + "\" is not a usable number; taken as missing");
    return fallback;
}

std::string Text(const json& entry, const std::string& id, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return "";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer() || it->is_number_unsigned()) return it->dump();
    Refuse(id, std::string("field \"") + key + "\" is not text; taken as missing");
    return "";
}

std::optional<Item> ReadEntry(const json& entry) {
    if (!entry.is_object()) {
        Refuse("", "an entry that is not an object");
        return std::nullopt;
    }
    auto path = entry.find("path");
    if (path == entry.end() || !path->is_string()) {
        Refuse("", "an entry without a text \"path\"");
        return std::nullopt;
    }
    Item item;
    item.path = path->get<std::string>();
    if (!CatalogueReader::IsSafeSongId(item.path)) {
        Refuse(item.path, "the id is not a plain file name; left out");
        return std::nullopt;
    }
    std::optional<double> tempo = Number(entry, "bmp");
    if (!tempo || *tempo <= 0 || *tempo > kMaxTempo) {
        Refuse(item.path, "no usable tempo \"bmp\"; left out");
        return std::nullopt;
    }
    item.bmp = static_cast<float>(*tempo);
    item.name = Text(entry, item.path, "name");
    item.startTime = static_cast<float>(Checked(entry, item.path, "startTime", 0, kMaxStartTime, false, 0));
    item.diamonds = static_cast<int>(Checked(entry, item.path, "diamonds", 0, kMaxDiamonds, true, 0));
    item.type = Text(entry, item.path, "type");
    item.version = static_cast<int>(Checked(entry, item.path, "version", 0, kMaxVersion, true, 0));
    item.tags = Text(entry, item.path, "tags");
    item.theme = static_cast<int>(Checked(entry, item.path, "theme", 0, kThemes - 1, true, 0));
    item.categoryId = Text(entry, item.path, "categoryId");
    return item;
}

}  // namespace

bool CatalogueReader::IsJsonArrayWithEntries(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    return !doc.is_discarded() && doc.is_array() && !doc.empty();
}

std::vector<Item> CatalogueReader::Parse(const std::string& text) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return {};
    std::vector<Item> songs;
    std::map<std::string, size_t> position;
    for (const json& entry : doc) {
        std::optional<Item> item = ReadEntry(entry);
        if (!item) continue;
        auto [it, added] = position.emplace(item->path, songs.size());
        if (added)
            songs.push_back(std::move(*item));
        else
            songs[it->second] = std::move(*item);
    }
    return songs;
}

// Refused: empty, longer than 255 bytes, "/" or "\", a NUL or any other control character, "."
// and "..", and every name starting with "." (hidden files, and the names of partial downloads).
bool CatalogueReader::IsSafeSongId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdBytes || id.front() == '.') return false;
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}
