/*
 * Exercises the Prefs settings store against a real SQLite file: typed reads, defaults, saving,
 * deletion, the backup copy and failed saves. The PrefsFile tests each get a store in a temporary
 * folder, opened in SetUp and closed in TearDown; Restart closes and reopens it so that later
 * reads come from what was stored. StoredRow looks past Prefs into the file itself, which tells
 * values held in memory from values saved. Prefs is static, so its open store, backup interval and
 * pause hook carry over from one test to the next.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "tests/engine/storage/ScopedLimit.h"
#include "tests/engine/storage/TempFolder.h"

using engine::Prefs;

namespace {

// Reads one row straight from the file, through a connection of its own (what another process, or
// this one after a crash, would find there).
std::optional<std::string> StoredRow(const std::string& path, const std::string& key) {
    // Gives nullopt alike when the file cannot be opened, the prefs table is missing or the key
    // has no row, so a nullopt expectation proves absence, not its cause. Read-only mode keeps the
    // check from creating the file.
    sqlite3* db = nullptr;
    std::optional<std::string> row;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT type || ':' || value FROM prefs WHERE key = ?1", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                row = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return row;
}

class PrefsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        path = folder.File("settings.db");
        ASSERT_TRUE(Prefs::Open(path));
    }
    // Runs before the fixture's members are destroyed, so the store is closed by the time folder
    // deletes its files.
    void TearDown() override { Prefs::Close(); }
    void Restart() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(path));
    }

    velmora_test::TempFolder folder;
    std::string path;
};

enum class Kind { Int, Float, String };

// The values differ from the defaults that ExpectOnlyReadableAs passes, so a hit cannot be
// mistaken for a miss; 4.5 has an exact binary form, which lets it be compared with ==.
void Write(Kind kind, const std::string& key) {
    switch (kind) {
        case Kind::Int:
            Prefs::SetInt(key, 42);
            break;
        case Kind::Float:
            Prefs::SetFloat(key, 4.5f);
            break;
        case Kind::String:
            Prefs::SetString(key, "forty-two");
            break;
    }
}

// True when `key` reads back as written through `kind` and as the default through the other types.
void ExpectOnlyReadableAs(Kind kind, const std::string& key) {
    // For Kind::Float, for example, the three reads must give -1, 4.5 and "none": a type mismatch
    // counts as a missing value and is not converted.
    EXPECT_EQ(Prefs::GetInt(key, -1), kind == Kind::Int ? 42 : -1) << key;
    EXPECT_EQ(Prefs::GetFloat(key, -1.0f), kind == Kind::Float ? 4.5f : -1.0f) << key;
    EXPECT_EQ(Prefs::GetString(key, "none"), kind == Kind::String ? "forty-two" : "none") << key;
}

}  // namespace

TEST_F(PrefsFile, EachTypeReadsBackOnlyAsTheTypeItWasWrittenAs) {
    for (Kind kind : {Kind::Int, Kind::Float, Kind::String}) {
        std::string key = "key" + std::to_string(static_cast<int>(kind));
        Write(kind, key);
        ExpectOnlyReadableAs(kind, key);
    }
    Restart();
    for (Kind kind : {Kind::Int, Kind::Float, Kind::String})
        ExpectOnlyReadableAs(kind, "key" + std::to_string(static_cast<int>(kind)));
}

TEST_F(PrefsFile, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(Prefs::HasKey("absent"));
    EXPECT_EQ(Prefs::GetInt("absent"), 0);
    EXPECT_EQ(Prefs::GetInt("absent", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("absent", 1.25f), 1.25f);
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_EQ(Prefs::GetString("absent", "x"), "x");
}

TEST_F(PrefsFile, RewritingAKeyWithAnotherTypeReplacesIt) {
    Prefs::SetInt("mixed", 42);
    // Saving here puts an int row in the file, so the string has to replace a stored row and not
    // merely a pending write.
    Prefs::Save();
    Prefs::SetString("mixed", "forty-two");
    ExpectOnlyReadableAs(Kind::String, "mixed");
    Restart();
    ExpectOnlyReadableAs(Kind::String, "mixed");
}

TEST_F(PrefsFile, ValuesAndKeysSurviveARestartExactly) {
    struct Case {
        std::string key;
        std::string text;
    };
    // Quotes and SQL text must stay data, and the empty key is a key like another. The NUL cases
    // pass their lengths, 10 (3 + 1 + 6) and 3, since a string built from the bare literal would
    // stop at the NUL.
    const Case cases[] = {
        {"plain", "hello"},
        {"', 'int', 1); DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
        {"", "empty key"},
        {"empty value", ""},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"unicode \xC3\xA9\xE2\x82\xAC", "caf\xC3\xA9 \xF0\x9F\x8E\xB5"},
        {",3,,7,", ",3,,7,"},
    };
    for (const Case& c : cases) Prefs::SetString(c.key, c.text);
    Prefs::SetInt("int min", std::numeric_limits<int>::min());
    Prefs::SetInt("int max", std::numeric_limits<int>::max());
    // Fixed notation with six decimals would store 1e-30 as zero and cut one third short, so these
    // two need a form that gives back the exact float.
    Prefs::SetFloat("float small", 1e-30f);
    Prefs::SetFloat("float third", 1.0f / 3.0f);
    Restart();
    for (const Case& c : cases) EXPECT_EQ(Prefs::GetString(c.key, "missing"), c.text) << c.key;
    EXPECT_EQ(Prefs::GetInt("int min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("int max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetFloat("float small"), 1e-30f);
    EXPECT_EQ(Prefs::GetFloat("float third"), 1.0f / 3.0f);
}

TEST_F(PrefsFile, WritesReachTheFileOnlyWhenSaved) {
    Prefs::SetInt("score", 10);
    Prefs::SetString("name", "ball");
    EXPECT_EQ(StoredRow(path, "score"), std::nullopt);
    Prefs::Save();
    EXPECT_EQ(StoredRow(path, "score"), "int:10");
    EXPECT_EQ(StoredRow(path, "name"), "string:ball");

    Prefs::DeleteKey("score");
    EXPECT_EQ(StoredRow(path, "score"), "int:10");
    Prefs::Save();
    EXPECT_EQ(StoredRow(path, "score"), std::nullopt);
}

TEST_F(PrefsFile, GoingToTheBackgroundSaves) {
    engine::Application::ResetForTests();
    Restart();  // hooks the pause event again after the reset
    Prefs::SetInt("paused", 1);
    engine::Application::RaisePause(true);
    EXPECT_EQ(StoredRow(path, "paused"), "int:1");
    engine::Application::RaisePause(false);
}

TEST_F(PrefsFile, DeleteKeyAndDeleteAllSurviveARestart) {
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 2.0f);
    Prefs::SetString("c", "3");
    Prefs::Save();
    Prefs::DeleteKey("b");
    Prefs::DeleteKey("never written");
    EXPECT_FALSE(Prefs::HasKey("b"));
    Restart();
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_TRUE(Prefs::HasKey("c"));

    // DeleteAll and the write after it are both unsaved when Restart closes the store, so their
    // order must hold: clear first, then add the new key.
    Prefs::DeleteAll();
    Prefs::SetInt("after", 5);  // a write in the same frame as DeleteAll is kept
    EXPECT_FALSE(Prefs::HasKey("a"));
    Restart();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_EQ(Prefs::GetInt("after"), 5);
}

TEST_F(PrefsFile, TheStoreUsesTheWalJournalAndKeepsACopyOfEachCleanOpen) {
    Prefs::SetInt("copied", 3);
    Restart();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // WAL mode is recorded in the database file, so this separate connection sees the mode the
    // store chose.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(StoredRow(Prefs::BackupPath(path), "copied"), "int:3");
}

TEST_F(PrefsFile, TheCopyFollowsTheSavesWithinAFewSecondsAndAtOnceOnPauseAndClose) {
    engine::Application::ResetForTests();
    // An hour's interval rules out a timed refresh during the test, so the copy can change only
    // through the pause or the close until the interval is set to 0.
    Prefs::SetBackupInterval(3600);
    Restart();  // hooks the pause event again after the reset
    const std::string copy = Prefs::BackupPath(path);

    Prefs::SetInt("booked", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(StoredRow(copy, "booked"), std::nullopt);  // the copy is not taken on every save
    engine::Application::RaisePause(true);
    EXPECT_EQ(StoredRow(copy, "booked"), "int:1");
    engine::Application::RaisePause(false);

    Prefs::SetInt("booked", 2);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(StoredRow(copy, "booked"), "int:1");
    EXPECT_FALSE(Prefs::isBackupCurrent());
    Prefs::SetBackupInterval(0);  // the interval has passed: the next frames' saves refresh it
    // The refresh may take several saves, so the loop keeps saving until the copy is current. The
    // 10000 rounds with at least 1 ms of sleep give it ten seconds or more before the checks below
    // fail.
    for (int frame = 0; frame < 10000 && !Prefs::isBackupCurrent(); ++frame) {
        ASSERT_TRUE(Prefs::Save());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(StoredRow(copy, "booked"), "int:2");
    EXPECT_TRUE(folder.Entries(".tmp").empty());

    Prefs::SetBackupInterval(3600);
    Prefs::SetInt("booked", 3);
    Prefs::Close();
    EXPECT_EQ(StoredRow(copy, "booked"), "int:3");
    Prefs::SetBackupInterval(5);

    // One hundred bytes is just SQLite's file header, so the value 3 can only come from the copy
    // that Close refreshed.
    std::filesystem::resize_file(path, 100);  // damaged: the restore loses nothing that was closed
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("booked"), 3);
}

TEST_F(PrefsFile, AStoreWithoutSettingsNeverReplacesTheCopy) {
    Prefs::SetInt("kept", 1);
    // This restart puts the key into the copy; the next one closes and opens an emptied store,
    // which must leave that copy alone.
    Restart();
    Prefs::DeleteAll();
    Restart();
    EXPECT_FALSE(Prefs::HasKey("kept"));
    EXPECT_EQ(StoredRow(Prefs::BackupPath(path), "kept"), "int:1");
}

TEST_F(PrefsFile, AFailedSaveIsReportedAndTellsThePlayerOnceWhileTheSessionGoesOn) {
    Prefs::SetInt("before", 1);
    ASSERT_TRUE(Prefs::Save());
    {
        auto fullDisk = velmora_test::ScopedLimit::FullDisk();
        for (int frame = 0; frame < 3; ++frame) {
            Prefs::SetInt("during", frame);
            EXPECT_FALSE(Prefs::Save()) << frame;
        }
    }
    // Three failures give one notice, and taking it clears it, so the second call returns None.
    EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::NotSaving);
    EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::None);
    EXPECT_EQ(Prefs::GetInt("during"), 2);
    EXPECT_EQ(StoredRow(path, "during"), std::nullopt);
    EXPECT_TRUE(Prefs::Save());  // room again: the pending writes reach the file
    EXPECT_EQ(StoredRow(path, "during"), "int:2");
    EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::None);
}

TEST(Prefs, WithoutAStoreSettingsLiveInMemoryAndTheLogSaysSoOnce) {
    velmora_test::TempFolder folder;
    ASSERT_TRUE(Prefs::Open(folder.File("settings.db")));
    Prefs::Close();
    // Cleared after Close so that the count at the end covers just the calls below.
    engine::Log::ClearRecent();
    Prefs::SetInt("memory", 1);
    Prefs::SetString("other", "x");
    Prefs::Save();
    EXPECT_FALSE(Prefs::isPersistent());
    EXPECT_EQ(Prefs::GetInt("memory"), 1);
    EXPECT_EQ(Prefs::GetString("other"), "x");
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("memory"));
    auto lines = engine::Log::Recent();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("in memory only") != std::string::npos; }),
        1);
}
