/*
 * Builds a key-to-text map for one language out of a CSV table and serves look-ups from it. Awake
 * fetches the text, GetDictionary parses it and settles the language, and LoadGrid fills the map.
 * Subscribers are told a little later by a routine. The handler list is static, so labels can
 * subscribe whether or not a manager exists.
 */
#include "game/content/LocalizationManager.h"

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/data/Configuration.h"
#include "game/data/RemoteVariables.h"
#include "game/data/utils/KeepFirstInstance.h"

namespace {

std::string Trim(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The table spells a line break as a backslash followed by n. Each pair becomes one character, and
// the search resumes just after it.
std::string WithLineBreaks(std::string text) {
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The first non-empty source wins: the argument, the stored choice, then the device. A device that
// reports plain "Chinese" is mapped to the title "ChineseSimplified".
std::string LocalizationManager::WantedLanguage(const std::string& langID) {
    if (!langID.empty()) return langID;
    if (auto stored = Configuration::GetLanguageID(); stored && !stored->empty()) return *stored;
    std::string device = engine::Application::systemLanguage();
    return device == "Chinese" ? "ChineseSimplified" : device;
}

void LocalizationManager::LoadGrid(const CsvGrid& grid, const std::string& wantedLanguage) {
    std::map<std::string, std::string> table;
    supportedList.clear();
    if (grid.empty()) {
        // An empty table is not the same as none: look-ups now turn underscores into spaces
        // instead of returning the bare key.
        localizedText = table;
        return;
    }
    const auto& titles = grid[0];
    // The first column holds the keys unless a title equals defaultKey.
    size_t keyColumn = 0;
    // Needed because blank titles are skipped: "Key", "", "English" gives supportedList entries 0
    // and 1 but grid columns 0 and 2.
    std::vector<size_t> columnOf;  // grid column of each supportedList entry
    for (size_t c = 0; c < titles.size(); ++c) {
        std::string title = Trim(titles[c]);
        if (title.empty()) continue;
        supportedList.push_back(title);
        columnOf.push_back(c);
        if (title == defaultKey) keyColumn = c;
    }
    std::optional<size_t> languageColumn;
    // Titles must match exactly, including case. The default language is tried only when the
    // wanted one has no column.
    for (const std::string& wanted : {wantedLanguage, defaultLanguage}) {
        for (size_t i = 0; i < supportedList.size() && !languageColumn; ++i)
            if (supportedList[i] == wanted) languageColumn = columnOf[i];
        if (languageColumn) break;
    }
    if (languageColumn) {
        for (const auto& row : grid) {  // the title row too: "Key" maps to the language's own title
            // Rows without a key are skipped, a row too short for the language gets empty text,
            // and a repeated key keeps its last row.
            if (keyColumn >= row.size() || row[keyColumn].empty()) continue;
            std::string text = *languageColumn < row.size() ? row[*languageColumn] : "";
            table[row[keyColumn]] = WithLineBreaks(text);
        }
    } else {
        engine::Log::Warning("Pondrel LocalizationManager.GetDictionary ex: neither " + wantedLanguage +
                             " nor " + defaultLanguage + " has a column");
    }
    // Also reached when no language column was found; the map is then empty and replaces the
    // earlier one.
    localizedText = std::move(table);
}

bool LocalizationManager::GetDictionary(const std::string& csvText, const std::string& langID) {
    CsvGrid grid = CsvReader::SplitCsvGrid(csvText);
    // Returns before anything changes, so a table loaded earlier stays in use.
    if (grid.empty() || grid[0].empty()) return false;
    LoadGrid(grid, WantedLanguage(langID));
    // The new table already answers look-ups here; only the notification waits.
    StartRoutine(RaiseLater());
    return true;
}

engine::Routine LocalizationManager::RaiseLater() {
    co_await engine::Seconds(0.25);
    RaiseLanguageChange();
}

// A missing key is made readable: "play_again" shows as "play again". A key that is present with
// empty text returns that empty text.
std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    if (!localizedText) return key;
    if (auto it = localizedText->find(key); it != localizedText->end()) return it->second;
    std::string shown = key;
    for (char& c : shown)
        if (c == '_') c = ' ';
    return shown;
}

std::string LocalizationManager::Get(const std::string& key) {
    return instance ? instance->GetLocalizedValue(key) : key;
}

// Ids start at 1, which leaves 0 free for callers to mean "not subscribed".
int LocalizationManager::add_OnLanguageChange(std::function<void()> handler) {
    int id = nextHandler_++;
    handlers_[id] = std::move(handler);
    return id;
}

void LocalizationManager::remove_OnLanguageChange(int id) { handlers_.erase(id); }

void LocalizationManager::RaiseLanguageChange() {
    auto copy = handlers_;  // a handler may unsubscribe
    // The check against the live map skips a handler that an earlier one removed during this pass.
    // Handlers added meanwhile wait for the next change.
    for (auto& [id, handler] : copy)
        if (handlers_.count(id) && handler) handler();
}

std::string LocalizationManager::GetLanguageData() {
    if (languageDataSource) return languageDataSource();
    std::string saved = engine::Application::persistentDataPath() + "/localization.csv";
    // The saved table counts only when the stored version differs from the default one. If it is
    // missing or empty, the bundled table is read.
    if (Configuration::GetLanguageVersion() != RemoteVariables::DefaultLanguageVersion) {
        std::string text = ReadText(saved);
        if (!text.empty()) return text;
    }
    return ReadText(engine::Application::streamingAssetsPath() + "/localization.csv");
}

void LocalizationManager::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    std::string text = GetLanguageData();
    if (!GetDictionary(text)) engine::Log::Warning("LocalizationManager: no language table found");
}

void LocalizationManager::OnDestroy() {
    // A duplicate that goes away must not clear the pointer to the manager in use.
    if (instance == this) instance = nullptr;
}
