// The text files of the content folder: catalogue, categories, language table and remote tunables.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>

#include "tests/tools/content/ContentTestSupport.h"

namespace {

using namespace content_test;
namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Reads the generated content folder from disk and compares its text files with key lists, ranges
// and defaults spelled out in the tests. Each test loads what it needs through Load or ReadFile,
// so the tests share no state and can run in any order. The JSON type is the ordered one: it keeps
// keys in file order, which the catalogue's field check depends on. ParseCsv splits the language
// table into rows for the three tests that look at its cells. ReadFile gives an empty string for a
// file it cannot open, and json::parse throws on that, so a missing JSON file fails its test.
json Load(const std::string& name) { return json::parse(ReadFile(ContentDir() / name)); }

// ---- Catalogue -----------------------------------------------------------------------------------

TEST(ContentCatalogue, EveryRecordHasTheItemFieldsWithTheirTypes) {
    json list = Load("songconfig.json");
    ASSERT_TRUE(list.is_array());
    ASSERT_GE(list.size(), 16u);
    const std::vector<std::string> keys = {"path", "name",    "bmp",  "startTime", "diamonds",
                                           "type", "version", "tags", "theme",     "categoryId"};
    std::set<std::string> paths;
    for (const json& o : list) {
        // Gathers the keys in file order. The vectors are compared element by element, so a field
        // that is missing, extra or merely in another place fails the record.
        std::vector<std::string> got;
        for (auto it = o.begin(); it != o.end(); ++it) got.push_back(it.key());
        EXPECT_EQ(got, keys) << o.dump();
        EXPECT_TRUE(o["path"].is_string() && o["name"].is_string() && o["type"].is_string() &&
                    o["tags"].is_string() && o["categoryId"].is_string())
            << o.dump();
        // Tempo and start time may be written with or without a decimal point; the three fields
        // checked next must be whole numbers, so 50.0 would fail there.
        EXPECT_TRUE(o["bmp"].is_number() && o["startTime"].is_number()) << o.dump();
        EXPECT_TRUE(o["diamonds"].is_number_integer() && o["version"].is_number_integer() &&
                    o["theme"].is_number_integer())
            << o.dump();
        std::string path = o["path"];
        EXPECT_TRUE(path.ends_with(".mp3")) << path;
        // insert reports false in second when the path is already in the set. The path has to be
        // unique because it also names the song's file and its preview.
        EXPECT_TRUE(paths.insert(path).second) << "duplicate " << path;
        EXPECT_TRUE(fs::is_regular_file(ContentDir() / path)) << path;
        EXPECT_TRUE(fs::is_regular_file(ContentDir() / "Preview" / path)) << path;
    }
}

TEST(ContentCatalogue, UsesEveryStateWithSensiblePricesTemposAndThemes) {
    json list = Load("songconfig.json");
    std::map<std::string, int> states;
    std::set<int> themes;
    std::set<std::string> categories;
    // The starting values lie outside the range of real tempos, so the first record replaces both.
    double minBpm = 1e9, maxBpm = 0;
    for (const json& o : list) {
        std::string type = o["type"];
        states[type]++;
        // Only locked songs have their price checked; 50 and 300 themselves are allowed.
        if (type == "LOCK") {
            EXPECT_GE(o["diamonds"].get<int>(), 50) << o.dump();
            EXPECT_LE(o["diamonds"].get<int>(), 300) << o.dump();
        }
        double bmp = o["bmp"], start = o["startTime"];
        minBpm = std::min(minBpm, bmp);
        maxBpm = std::max(maxBpm, bmp);
        EXPECT_GE(start, 0.2) << o.dump();
        EXPECT_LE(start, 2.0) << o.dump();
        themes.insert(o["theme"].get<int>());
        categories.insert(o["categoryId"].get<std::string>());
    }
    // Looking up a state that no song uses adds it with a count of 0, which then fails the bound.
    EXPECT_GE(states["OPEN"], 3);
    EXPECT_GE(states["LOCK"], 2);
    EXPECT_GE(states["VIDEO"], 1);
    EXPECT_EQ(states["PUSH"], 1);
    EXPECT_EQ(states["HIDE"], 2);
    // Must stay after the five lookups above, which leave five entries in the map even if a state
    // is unused. A size of 5 therefore proves that no sixth type occurs.
    EXPECT_EQ(states.size(), 5u);
    // At least one song must be as slow as 80 and at least one as fast as 170; the songs in
    // between are not judged.
    EXPECT_LE(minBpm, 80.0);
    EXPECT_GE(maxBpm, 170.0);
    // Equality of sets works both ways: each theme from 0 to 7 is used by some song, and no song
    // names a theme outside them.
    EXPECT_EQ(themes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(categories.size(), 6u);
}

TEST(ContentCatalogue, TheAppsOwnSongIsOpenAndBuiltIn) {
    json list = Load("songconfig.json");
    const std::string song = "Veraduv Ovuru Zizeredav.mp3";
    auto it = std::find_if(list.begin(), list.end(), [&](const json& o) { return o["path"] == song; });
    // Has to stop the test here, because the next line dereferences the iterator.
    ASSERT_NE(it, list.end());
    EXPECT_EQ((*it)["type"], "OPEN");
    // The built-in copies must match the main files byte for byte, so a change to one that is not
    // carried over to the other fails here.
    EXPECT_EQ(ReadFile(ContentDir() / "builtin" / song), ReadFile(ContentDir() / song));
    EXPECT_EQ(ReadFile(ContentDir() / "builtin" / "Sound" / "songconfig.json"),
              ReadFile(ContentDir() / "songconfig.json"));
    EXPECT_EQ(ReadFile(ContentDir() / "builtin" / "localization.csv"),
              ReadFile(ContentDir() / "localization.csv"));
}

TEST(ContentCategories, AreIdAndTitlePairsCoveringEverySongsCategory) {
    json cats = Load("categories.json");
    ASSERT_TRUE(cats.is_array());
    std::set<std::string> ids;
    for (const json& c : cats) {
        ASSERT_TRUE(c.is_object());
        EXPECT_EQ(c.size(), 2u) << c.dump();
        ASSERT_TRUE(c["id"].is_string() && c["kategori"].is_string()) << c.dump();
        EXPECT_FALSE(c["kategori"].get<std::string>().empty());
        // stoi throws when the text does not start with a number, and the test framework reports
        // the exception as a failure; the result itself is not needed.
        std::stoi(c["id"].get<std::string>());  // the song list parses ids as integers
        ids.insert(c["id"]);
    }
    EXPECT_EQ(cats[0]["id"], "0");  // the first tab lists every song
    for (const json& o : Load("songconfig.json")) EXPECT_TRUE(ids.count(o["categoryId"])) << o.dump();
}

// ---- Language table ------------------------------------------------------------------------------

// The game's CSV rules: lines at "\n"; a field is empty, quoted (a doubled quote inside stands for
// one) or a run of characters other than comma, CR and LF.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        // A last line without a line feed runs to the end of the text. pos then becomes size + 1,
        // which ends the loop. A text that does end in a line feed gives no extra empty row.
        if (eol == std::string::npos) eol = text.size();
        // Lines are cut before quotes are looked at, so a quoted field cannot contain a real line
        // feed.
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        std::vector<std::string> fields;
        size_t i = 0;
        // One pass per field, and each pass stores one even if it is empty. So "a," gives two
        // fields, the second empty, and a row has at least one cell, which lets callers read cell
        // 0.
        for (;;) {
            std::string f;
            if (i < line.size() && line[i] == '"') {
                for (++i; i < line.size(); ++i) {
                    // For "a""b",c the quote at index 2 is followed by another, so one quote is
                    // kept and both are skipped. The quote at index 5 is followed by a comma and
                    // closes the field, giving a"b.
                    if (line[i] == '"') {
                        if (i + 1 < line.size() && line[i + 1] == '"')
                            f += '"', ++i;
                        else {
                            // Steps past the closing quote so that i rests on the comma, where the
                            // check for a further field expects it.
                            ++i;
                            break;
                        }
                    } else {
                        f += line[i];
                    }
                }
            } else {
                while (i < line.size() && line[i] != ',' && line[i] != '\r') f += line[i++];
            }
            fields.push_back(f);
            if (i < line.size() && line[i] == ',')
                ++i;
            else
                break;
        }
        rows.push_back(fields);
    }
    return rows;
}

TEST(ContentLanguageTable, HasTheLanguagesAndATextInEveryCell) {
    std::string text = ReadFile(ContentDir() / "localization.csv");
    // Checked on the raw text because ParseCsv ends a row at a carriage return and would hide it.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    auto rows = ParseCsv(text);
    ASSERT_GE(rows.size(), 2u);
    const std::vector<std::string> header = {"Key", "English", "French", "Spanish", "German", "Indonesian"};
    EXPECT_EQ(rows[0], header);
    std::set<std::string> keys;
    for (size_t r = 1; r < rows.size(); ++r) {
        // Stops at the first row of the wrong width, since a shifted row would make the cell
        // checks below misleading.
        ASSERT_EQ(rows[r].size(), header.size()) << "row " << r << " " << rows[r][0];
        for (const std::string& cell : rows[r])
            EXPECT_FALSE(cell.empty()) << "row " << r << " " << rows[r][0];
        EXPECT_TRUE(keys.insert(rows[r][0]).second) << "duplicate key " << rows[r][0];
    }
}

TEST(ContentLanguageTable, HoldsEveryKeyTheGameLooksUpWithItsPlaceholders) {
    auto rows = ParseCsv(ReadFile(ContentDir() / "localization.csv"));
    std::map<std::string, std::vector<std::string>> table;
    // Starts at 1 to skip the header, and leaves out the key cell so that the table holds only the
    // translations.
    for (size_t r = 1; r < rows.size(); ++r)
        table[rows[r][0]] = std::vector<std::string>(rows[r].begin() + 1, rows[r].end());
    // key, text every language must contain
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"CANT_LOAD_SONG", ""},
        {"CANT_READ_SONG", ""},
        {"DOWNLOAD_FAILED", ""},
        {"NEED_MORE_SCORE", "{0}"},
        {"CONTINUE_TEXT", ""},
        {"NEW_SONG_CAN_UNLOCK", ""},
        {"SONG_NEED_IMPROVE", ""},
        {"SONG_UNLOCKED", ""},
        {"BEST_X", "{0}"},
        {"MISSING_SONG_FILE", ""},
        {"FAILED_LOAD_FOLDER", ""},
        {"ASK_IMPORT", ""},
        {"IMPORTING", ""},
        {"SUCCESSFULLY", ""},
        {"NEED_MORE_DIAMONDS", "{0}"},
        {"PURCHASE_SUCCESS", ""},
        {"X_DIAMONDS", "10"},
        {"NEW_CHALLENGE", ""},
        {"NEW_CHALLENGE_DESC", "{0}"},
        {"DAILY_QUEST", ""},
        {"DAY", "{0}"},
        {"FREE", ""},
        {"THEME", ""},
        {"THEME2_NAME", ""},
        {"ON", ""},
        {"OFF", ""},
        {"REWARD_VIDEO_UNAVAILABLE", ""},
        {"LOGIN_1ST", ""},
        {"SCORE_100", ""},
        {"SCORE_250", ""},
        {"SCORE_500", ""},
        {"SCORE_1000", ""},
        {"STARS_1", ""},
        {"STARS_10", ""},
        {"STARS_ALL", ""},
        {"UNLOCK_SONG_5", ""},
        {"UNLOCK_SONG_10", ""},
        {"UNLOCK_SONG_ALL", ""},
        {"PERFECT_10", ""},
        {"UNLOCK_BALL_5", ""},
        {"UNLOCK_BALL_10", ""},
        {"UNLOCK_BALL_ALL", ""},
        {"UNLOCK_THEME_2", ""},
        {"UNLOCK_THEME_ALL", ""},
        {"RETRY_50", ""},
        {"RETRY_100", ""},
        {"REVIVE_20", ""},
        {"REVIVE_50", ""},
        {"HIGHEST_SCORE", ""},
        {"FB_SHARE", ""},
        {"TWITTER_SHARE", ""},
        {"PROGRESS_LOST", ""},
        {"PROGRESS_NOT_SAVED", ""},
    };
    for (const auto& [key, must] : expected) {
        // Comes before table[key], which would add an empty entry for an unknown key; the loop
        // over its texts would then run zero times and pass.
        ASSERT_TRUE(table.count(key)) << key;
        for (const std::string& text : table[key])
            EXPECT_NE(text.find(must), std::string::npos) << key << ": " << text;
    }
    // "10" in X_DIAMONDS is replaced by the reward, so it must occur once only.
    for (const std::string& text : table["X_DIAMONDS"]) EXPECT_EQ(text.find("10"), text.rfind("10")) << text;
    // Line breaks are written as backslash-n; a colour tag that opens also closes.
    for (const auto& [key, texts] : table)
        for (const std::string& text : texts) {
            // The tags are counted by searching on from one past each match. A text with one
            // opening tag and no closing one gives 1 against 0 and fails.
            size_t opens = 0, closes = 0;
            for (size_t p = text.find("<color="); p != std::string::npos; p = text.find("<color=", p + 1))
                ++opens;
            for (size_t p = text.find("</color>"); p != std::string::npos; p = text.find("</color>", p + 1))
                ++closes;
            EXPECT_EQ(opens, closes) << key << ": " << text;
        }
}

// The theme carousel and the free-video rows name themes from the table; the theme file names the
// scenes' art. Both show the same English names.
TEST(ContentLanguageTable, NamesEveryThemeAsTheThemeFileDoes) {
    auto rows = ParseCsv(ReadFile(ContentDir() / "localization.csv"));
    std::map<std::string, std::string> english;
    for (const auto& row : rows)
        if (row.size() > 1) english[row[0]] = row[1];
    // The themes are copied into a value of their own, as the parsed document is a temporary that
    // is gone after this statement.
    const json themes = json::parse(ReadFile(VELMORA_THEMES_FILE))["themes"];
    ASSERT_EQ(themes.size(), 8u);
    for (const json& theme : themes) {
        // Theme id 2, for example, is looked up as THEME2_NAME.
        const std::string key = "THEME" + std::to_string(theme["id"].get<int>()) + "_NAME";
        EXPECT_EQ(english[key], theme["name"].get<std::string>()) << key;
    }
}

// ---- Remote tunables ----------------------------------------------------------------------------

TEST(ContentRemoteConfig, HoldsEveryKeyedTunableAtItsDefault) {
    json c = Load("remote-config.json");
    ASSERT_TRUE(c.is_object());
    // The literals carry the expected type as well as the value: 5.0 stands for a float and 5 for
    // an integer, so keep the decimal point when editing.
    const std::vector<std::pair<std::string, json>> defaults = {
        {"BallSpeed", 4.5},          {"FingerSensitivity", 3.0},
        {"FingerSpeed", 30.0},       {"CameraFollowSpeed", 30.0},
        {"JumpHeight", 5.0},         {"Block_MaxDistance", 4.5},
        {"Block_Span", 9.0},         {"FixLatency_Superpowered", 0.0},
        {"UpSpeedMax", 1.2},         {"Block_DeltaSize", 0.25},
        {"Block_PerfectSize", 0.02}, {"Block_MaxSize", 6.0},
        {"Block_MinSize", 1.0},      {"Block_Sag", 0.65},
        {"Block_MovingTime", 0.6},   {"PushNewSongDate", 2.0},
        {"Block_Total", 5},          {"UpSpeedFromScore", 30},
        {"ContinueMax", 1},          {"Block_EndlessMovingOnly", 1},
        {"Video_LocalSong", 2},      {"EnableCBCrosspromotion", 0},
        {"EnablePokkt", 0},          {"PriceBall", 50},
        {"PriceTheme", 20},          {"Tutorial_AdsStar", 2},
        {"Block_PerfectTrigger", 5}, {"Block_BadTrigger", 5},
        {"UnlockAllSongs", 0},       {"DiamondsRate", 10},
        {"StarBonus", 10},           {"BurstMarketing", 1},
        {"DefaultThemeNew", 5},      {"DiamondsVideoBonus", 20},
        {"RateAtScore", 200},        {"RateAtPlayCount", 5},
        {"Unlock_NewChallenge", 5},  {"DataVersion", "4.0"},
        {"LanguageVersion", "2.0"},  {"Distance_Interval", 20},
    };
    for (const auto& [key, value] : defaults) {
        // c is not const, so c[key] on an absent key would insert a null; the presence check has
        // to come first.
        ASSERT_TRUE(c.contains(key)) << key;
        EXPECT_EQ(c[key], value) << key;
        // JSON numbers compare by value across types, so 5 equals 5.0 in the check above. This one
        // catches a float written as an integer or the reverse.
        EXPECT_EQ(c[key].is_number_float(), value.is_number_float()) << key << " keeps its type";
    }
    for (const char* key : {"Distance_MinMax1", "Distance_MinMax2", "Distance_MinMax3", "Distance_MinMax4"}) {
        ASSERT_TRUE(c[key].is_string()) << key;
        std::string v = c[key];
        // The value is a pair of whole numbers around a colon: "3:7" splits into 3 and 7, and the
        // first may not exceed the second. Equal bounds pass.
        size_t colon = v.find(':');
        ASSERT_NE(colon, std::string::npos) << key;
        EXPECT_LE(std::stoi(v.substr(0, colon)), std::stoi(v.substr(colon + 1))) << key;
    }
    EXPECT_FALSE(c.contains("AdsTime"));  // no remote key: always the built-in minutes × 60
    // The build serves the folder itself: the addresses point into it.
    std::string base = "file://" + ContentDir().string();
    EXPECT_EQ(c["ConfigPathNew2"], base + "/songconfig.json");
    EXPECT_EQ(c["DataPath"], base + "/");
}

}  // namespace
