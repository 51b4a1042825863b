/*
 * Fills in and drives the language popup. Start marks the stored language, or the one the table is
 * loaded in, and binds each button to Choose. Choose stores the language, reloads the table, moves
 * the mark and tells the settings tab. A language is passed around as an index into supportedList,
 * and Entry finds its button by looking for a child with that name, so button names and list must
 * agree.
 */
#include "game/ui/settings/LanguageSelection.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/CsvReader.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/settings/SettingList.h"

namespace {

// The static empty list gives a valid reference to return while there is no manager, so callers
// simply see no languages.
const std::vector<std::string>& Languages() {
    static const std::vector<std::string> none;
    return LocalizationManager::instance ? LocalizationManager::instance->supportedList : none;
}

}  // namespace

std::string LanguageSelection::OwnName(const std::string& language) {
    const CsvGrid grid = CsvReader::SplitCsvGrid(LocalizationManager::GetLanguageData());
    if (grid.empty()) return language;
    // One past the last title means not found. With the titles Key, English, French, "French"
    // gives 2, while an unknown name leaves 3, past the end of a row of that width, so the name
    // passed in comes back unchanged.
    size_t column = grid[0].size();
    for (size_t c = 0; c < grid[0].size(); ++c)
        if (grid[0][c] == language) column = c;
    for (const auto& row : grid)
        if (!row.empty() && row[0] == "LANGUAGE_NAME" && column < row.size() && !row[column].empty())
            return row[column];
    return language;
}

void LanguageSelection::Awake() { instance = this; }

void LanguageSelection::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Transform* LanguageSelection::Entry(int index) const {
    const auto& list = Languages();
    if (!langContainer || index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return langContainer->Find(list[static_cast<size_t>(index)]);
}

void LanguageSelection::Mark(int index, bool active) {
    engine::Transform* entry = Entry(index);
    if (engine::Transform* mark = entry ? entry->Find("Active") : nullptr) mark->gameObject()->SetActive(active);
    if (active && langText) langText->text = OwnName(Languages()[static_cast<size_t>(index)]);
}

void LanguageSelection::Start() {
    // Before any choice, the language the table was loaded in (the device's, or English) is marked.
    std::string stored = Configuration::GetLanguageID().value_or("");
    if (stored.empty()) stored = LocalizationManager::Get("Key");
    if (Configuration::instance)
        Configuration::instance->SetCurrentLocation(LOCATION_NAME::LANGUAGE_SELECTION, true);
    engine::Ref<LanguageSelection> self(this);
    for (int i = 0; i < static_cast<int>(Languages().size()); ++i) {
        engine::Transform* entry = Entry(i);
        if (!entry) continue;
        if (auto* button = entry->gameObject()->GetComponent<engine::Button>())
            button->onClick.AddListener([self, i] {
                if (self) self->Choose(i);
            });
        const bool chosen = Languages()[static_cast<size_t>(i)] == stored;
        Mark(i, chosen);
        if (chosen) selectedId = i;
    }
}

void LanguageSelection::Choose(int index) {
    // An index in range goes on even when it has no button; one out of range stops here, before it
    // is used on the list.
    if (!Entry(index) && (index < 0 || index >= static_cast<int>(Languages().size()))) return;
    PlayButtonSound();
    const std::string language = Languages()[static_cast<size_t>(index)];
    Configuration::SetLanguageID(language);
    if (LocalizationManager::instance)
        LocalizationManager::instance->GetDictionary(LocalizationManager::GetLanguageData(), language);
    // Unmarking comes first so that choosing the marked language again leaves it marked. While
    // selectedId is still -1, Entry gives null and nothing is unmarked.
    Mark(selectedId, false);
    Mark(index, true);
    selectedId = index;
    if (SettingList::instance) SettingList::instance->LanguageHasChanged();
}
