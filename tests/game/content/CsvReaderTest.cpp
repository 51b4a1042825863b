/*
 * Feeds awkward text to the CSV splitter and compares the whole grid it returns, then checks that
 * arbitrary bytes still give rows of equal length.
 */
#include "game/content/CsvReader.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvReader, SplitsHostileTextIntoARectangularGrid) {
    struct Case {
        const char* name;
        std::string text;
        CsvGrid grid;
    };
    // The padding case shows the rule for row width: the longest row has three fields, so "a"
    // becomes {"a", "", ""}.
    const Case cases[] = {
        {"plain", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"doubled quote", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        {"comma inside quotes", "\"a,b\",c", {{"a,b", "c"}}},
        {"unbalanced quote takes the rest of the line", "\"open,still\nnext", {{"open,still"}, {"next"}}},
        {"text after a closing quote", "\"ab\"cd,e", {{"abcd", "e"}}},
        {"ragged rows are padded", "a\nb,c,d\ne,f", {{"a", "", ""}, {"b", "c", "d"}, {"e", "f", ""}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "Key,English\nHI,Hello",
         {{"Key", "English"}, {"HI", "Hello"}}},
        {"carriage returns", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"empty text", "", {}},
        {"lone quote", "\"", {{""}}},
        {"empty line in the middle", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"a quote inside a plain field", "ab\"c,d", {{"ab\"c", "d"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvReader::SplitCsvGrid(c.text), c.grid) << c.name;
}

TEST(CsvReader, BinaryGarbageNeverThrows) {
    std::string junk;
    // 7919 is odd, so its multiples run through all 256 byte values before repeating; 4096 bytes
    // hold each value 16 times, quotes, commas, line breaks and NUL included.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 256);
    CsvGrid grid;
    EXPECT_NO_THROW(grid = CsvReader::SplitCsvGrid(junk));
    // An empty grid skips the loop, so grid[0] is read only when there is a first row.
    for (auto& row : grid) EXPECT_EQ(row.size(), grid[0].size());
}

}  // namespace
