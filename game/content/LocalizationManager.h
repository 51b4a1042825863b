#pragma once
// The language table: one row per text key, one column per language. The manager loads the table,
// picks the player's language (the stored choice, else the device's, else English) and answers
// look-ups; labels refresh through OnLanguageChange, raised 0.25 s after a table was loaded.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/content/CsvReader.h"

class LocalizationManager : public engine::Component {
  public:
    static inline LocalizationManager* instance = nullptr;

    std::optional<std::map<std::string, std::string>> localizedText;  // none until a table is loaded
    std::vector<std::string> supportedList;                           // non-empty column titles, in order
    std::string defaultLanguage = "English";
    std::string defaultKey = "Key";

    /* LOADING */
    bool GetDictionary(const std::string& csvText, const std::string& langID = "");  // false: no cells
    void LoadGrid(const CsvGrid& grid, const std::string& wantedLanguage);  // the table now, no event
    static std::string WantedLanguage(const std::string& langID);  // langID, else stored, else device

    /* LOOK-UP */
    std::string GetLocalizedValue(const std::string& key) const;
    static std::string Get(const std::string& key);  // through the instance; the key when there is none

    /* NOTIFICATION */
    static int add_OnLanguageChange(std::function<void()> handler);  // an id for remove_
    static void remove_OnLanguageChange(int id);
    static void RaiseLanguageChange();

    /* THE TABLE TEXT (the catalogue replaces this source once it exists) */
    static inline std::function<std::string()> languageDataSource;
    static std::string GetLanguageData();  // languageDataSource, else the saved or bundled table

    /* LIFECYCLE */
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine RaiseLater();
    static inline std::map<int, std::function<void()>> handlers_;
    static inline int nextHandler_ = 1;
};
