#pragma once
// The language table: one row per text key, one column per language, written as CSV.

#include <string>
#include <vector>

namespace content {

struct LocalizationRow {
    std::string key;
    std::vector<std::string> texts;  // one per language of LocalizationLanguages(), in that order
};

const std::vector<std::string>& LocalizationLanguages();  // column titles after "Key"
const std::vector<LocalizationRow>& LocalizationRows();   // every key, in a stable order
std::string LocalizationCsv();                            // "localization.csv" text
std::string CsvField(const std::string& text);            // quoted when the text needs it

}  // namespace content
