#include "game/content/CatalogueReader.h"

#include <map>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/NumberRange.h"
#include "game/data/Configuration.h"

namespace {

using engine::CheckedNumber;
using engine::NumberRange;
using nlohmann::json;

constexpr size_t kMaxIdBytes = 255;  // the longest file name the usual file systems take
// What a song's numbers may be: a start within a long song, a price a balance can pay, one of the
// game's themes (the tempo and the version have their ranges in Item).
constexpr NumberRange<float> kStartTime{0, 3600};
constexpr NumberRange<int> kDiamonds{0, 1'000'000};
constexpr NumberRange<int> kTheme{0, Configuration::kThemeCount - 1};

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

// The field under the key; none when the key is absent (a null is present: the server wrote it).
const json* Field(const json& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

// A JSON number that fits the type and lies in the range; none when absent. A present field that
// is not such a number (text, null, out of range) is refused with a log line.
template <class T>
std::optional<T> Number(const json& entry, const std::string& id, const char* key, NumberRange<T> range) {
    const json* field = Field(entry, key);
    if (!field) return std::nullopt;
    std::optional<T> value;
    if (field->is_number()) {
        if constexpr (std::is_same_v<T, int>)
            value = CheckedNumber::Int(*field);
        else
            value = CheckedNumber::Float(*field);
    }
    if (value && range.Contains(*value)) return value;
    Refuse(id, std::string("field \"") + key + "\" is not a usable number in " + range.Text() +
                   "; taken as missing");
    return std::nullopt;
}

// A JSON text; empty when absent. A present field of another kind is refused with a log line.
std::string Text(const json& entry, const std::string& id, const char* key) {
    const json* field = Field(entry, key);
    if (!field) return "";
    if (field->is_string()) return field->get<std::string>();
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
    std::optional<float> tempo = Number(entry, item.path, "bmp", Item::kTempos);
    if (!tempo) {
        Refuse(item.path, "no usable tempo \"bmp\"; left out");
        return std::nullopt;
    }
    item.bmp = *tempo;
    item.name = Text(entry, item.path, "name");
    item.startTime = Number(entry, item.path, "startTime", kStartTime).value_or(0);
    item.diamonds = Number(entry, item.path, "diamonds", kDiamonds).value_or(0);
    item.type = Text(entry, item.path, "type");
    item.version = Number(entry, item.path, "version", Item::kVersions).value_or(0);
    item.tags = Text(entry, item.path, "tags");
    item.theme = Number(entry, item.path, "theme", kTheme).value_or(0);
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
