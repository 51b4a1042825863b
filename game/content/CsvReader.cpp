/*
 * Cuts text into lines, each line into fields, then pads the rows to one width. Lines are split
 * before quotes are looked at, so a quoted field cannot span two lines. Even a blank line yields
 * one empty field and therefore a row.
 */
#include "game/content/CsvReader.h"

#include <algorithm>

std::vector<std::string> CsvReader::SplitCsvLine(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    const size_t n = line.size();
    while (true) {
        std::string field;
        if (i < n && line[i] == '"') {
            // Quoted text. An unbalanced quote takes the rest of the line.
            ++i;
            while (i < n) {
                if (line[i] == '"') {
                    // A doubled quote adds one quote and stays inside the field: "a""b" reads as
                    // a"b.
                    if (i + 1 < n && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            // Anything between the closing quote and the next comma belongs to the same field.
            while (i < n && line[i] != ',') {
                if (line[i] != '\r') field += line[i];
                ++i;
            }
        } else {
            while (i < n && line[i] != ',') {
                if (line[i] != '\r') field += line[i];
                ++i;
            }
        }
        fields.push_back(std::move(field));
        // Tested before the comma is skipped, so a line ending in a comma goes round once more and
        // gains a last empty field.
        if (i >= n) break;
        ++i;  // the comma
    }
    return fields;
}

CsvGrid CsvReader::SplitCsvGrid(const std::string& input) {
    std::string_view text(input);
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // byte-order mark
    CsvGrid grid;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        grid.push_back(SplitCsvLine(std::string(text.substr(start, end - start))));
        // After a final line feed start equals the text's size, so no extra row is added.
        start = end + 1;
    }
    size_t width = 0;
    for (auto& row : grid) width = std::max(width, row.size());
    for (auto& row : grid) row.resize(width);
    return grid;
}
