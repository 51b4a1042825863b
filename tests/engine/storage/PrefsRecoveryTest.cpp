/*
 * Checks how the settings store recovers when its file is damaged, deleted or out of reach for a
 * while. The shared fixture fills a store and makes sure its copy holds the same rows; the
 * parameterised tests then run once for each kind of damage, and the others delete the file or
 * block access to it. After that a test opens the store again and looks at the values, the notice
 * for the player, the log and the files moved aside. Prefs is one store for the whole process, so
 * files are altered only while it is closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/storage/ScopedLimit.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/engine/storage/Unwritable.h"

using engine::Prefs;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 400;  // enough rows for a store of many pages

// The index is part of the value, so a row that comes back under the wrong key is noticed:
// ValueOf(7) is "value 7" followed by 80 x's.
std::string ValueOf(int i) { return "value " + std::to_string(i) + std::string(80, 'x'); }

// Opening for both reading and writing keeps the existing content, so only the given range
// changes; writing past the end makes the file longer. The pattern is the same on each run and
// starts 13, 252, 235.
void Overwrite(const std::string& path, std::streamoff offset, size_t size) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    for (size_t i = 0; i < size; ++i) file.put(static_cast<char>((i * 7919 + 13) & 0xff));
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The name also becomes part of the test's name, so it has to be unique and made of letters and
// digits.
struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const std::string& p) {
         // Emptied first, so that the result is exactly 8192 bytes of pattern with nothing of the
         // old store behind it.
         fs::resize_file(p, 0);
         Overwrite(p, 0, 8192);
     }},
    {"GarbageHeader", [](const std::string& p) { Overwrite(p, 0, 100); }},
    {"GarbagePage", [](const std::string& p) { Overwrite(p, 3 * 4096, 4096); }},
    {"TruncatedFile", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"TruncatedHeader", [](const std::string& p) { fs::resize_file(p, 50); }},
    {"EmptyFile", [](const std::string& p) { fs::resize_file(p, 0); }},
    {"FolderInItsPlace",
     [](const std::string& p) {
         // The file inside makes the folder non-empty, so a plain remove of it would fail.
         fs::remove(p);
         fs::create_directory(p);
         std::ofstream(p + "/inside") << "x";
     }},
};

// GoogleTest finds this by argument type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

bool LogMentions(const std::string& part) {
    auto lines = engine::Log::Recent();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The suffixes are SQLite's write-ahead log and shared memory files, which belong to the database
// and go with it. Removing a file that doesn't exist is no error. The copy is left alone.
void RemoveStore(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
}

class StoreOfManyRows : public ::testing::Test {
  protected:
    // A store of many rows, opened cleanly once more so that its copy holds them too.
    void SetUp() override {
        path = folder.File("settings.db");
        ASSERT_TRUE(Prefs::Open(path));
        for (int i = 0; i < kKeys; ++i) Prefs::SetString("key" + std::to_string(i), ValueOf(i));
        Prefs::SetInt("diamonds", 250);
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(path));
        Prefs::Close();
        // Guards the damages that need a large file: GarbagePage overwrites bytes 12288 to 16383,
        // which must lie inside the store. 400 values of about 88 bytes come to some 35000 bytes,
        // above the 32768 asked for.
        ASSERT_GT(fs::file_size(path), 8 * 4096u);
    }
    void TearDown() override { Prefs::Close(); }

    // Counts databases, not files: side files moved along with a database are left out. A copy
    // that was moved aside counts as well.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const std::string& name : folder.Entries(".damaged-"))
            if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
                names.push_back(name);
        return names;
    }
    void ExpectEveryValue() const {
        EXPECT_EQ(Prefs::GetInt("diamonds"), 250);
        for (int i = 0; i < kKeys; ++i) {
            // Stops at the first wrong row, so a lost store gives one failure here instead of 400.
            ASSERT_EQ(Prefs::GetString("key" + std::to_string(i)), ValueOf(i)) << i;
        }
    }

    velmora_test::TempFolder folder;
    std::string path;
};

// The parameter is added only here; plain TEST_F tests have no parameter to offer, so they use the
// second class.
class PrefsRecovery : public StoreOfManyRows, public ::testing::WithParamInterface<Damage> {};
class PrefsRecoveryOfOneStore : public StoreOfManyRows {};

}  // namespace

TEST_P(PrefsRecovery, ADamagedStoreIsMovedAsideAndTheCopyRestored) {
    GetParam().apply(path);
    // Empty for a folder or an emptied file. The comparison of contents is then skipped, but one
    // entry must still have been moved aside.
    std::string damaged = fs::is_regular_file(path) ? ReadAll(path) : "";

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(Prefs::isPersistent());
    ExpectEveryValue();
    auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    if (!damaged.empty()) {
        EXPECT_EQ(ReadAll(folder.File(aside[0])), damaged);  // kept as it was found
    }

    // The restored store must be a lasting one: it takes a new value, and the next open finds it
    // sound, so the number of files moved aside stays at one.
    Prefs::SetInt("after recovery", 1);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    ExpectEveryValue();
    EXPECT_EQ(Prefs::GetInt("after recovery"), 1);
    EXPECT_EQ(MovedAside().size(), 1u);
}

TEST_P(PrefsRecovery, WithoutAUsableCopyANewStoreStartsAndThePlayerIsTold) {
    GetParam().apply(path);
    // Spoils the start of the copy as well, so neither file can supply the values.
    Overwrite(Prefs::BackupPath(path), 0, 4096);
    std::string damagedCopy = ReadAll(Prefs::BackupPath(path));
    engine::Log::ClearRecent();

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(Prefs::isPersistent());
    EXPECT_FALSE(Prefs::HasKey("diamonds"));
    EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::ProgressLost);
    // Taking a notice clears it, so the player is told once.
    EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::None);
    EXPECT_TRUE(LogMentions("is damaged too"));
    EXPECT_TRUE(LogMentions("started a new store"));
    EXPECT_EQ(MovedAside().size(), 2u);  // the store and its copy, both kept for a closer look
    auto copies = folder.Entries(".bak.damaged-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadAll(folder.File(copies[0])), damagedCopy);

    Prefs::SetInt("diamonds", 5);  // this session's progress is kept from now on
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_EQ(Prefs::GetInt("diamonds"), 5);
    EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::None);
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsRecovery, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsRecoveryTwice, AnEarlierMovedAsideFileIsNeverOverwritten) {
    velmora_test::TempFolder folder;
    std::string path = folder.File("settings.db");
    ASSERT_TRUE(Prefs::Open(path));
    Prefs::SetInt("kept", 1);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));  // the copy now holds "kept"
    Prefs::Close();
    for (int round = 0; round < 3; ++round) {
        // Each round writes its own text, so the files moved aside can be told apart later. The
        // value then has to come from the copy every time.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a database, round " << round;
        ASSERT_TRUE(Prefs::Open(path));
        EXPECT_EQ(Prefs::GetInt("kept"), 1);
        Prefs::Close();
    }
    auto aside = folder.Entries(".damaged-");
    std::sort(aside.begin(), aside.end());
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const std::string& name : aside) contents.push_back(ReadAll(folder.File(name)));
    // The contents are sorted because the names needn't follow the order of the rounds; the texts
    // differ only in their last digit.
    std::sort(contents.begin(), contents.end());
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(contents[round], "not a database, round " + std::to_string(round));
}

TEST_F(PrefsRecoveryOfOneStore, AMissingStoreIsRestoredFromItsCopyWhichNoNewStoreReplaces) {
    // The second round shows that restoring and closing left the copy fit to be used again.
    for (int round = 0; round < 2; ++round) {
        RemoveStore(path);
        engine::Log::ClearRecent();
        ASSERT_TRUE(Prefs::Open(path)) << round;
        ExpectEveryValue();
        EXPECT_TRUE(LogMentions("is missing; restoring its copy")) << round;
        EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::None) << round;
        Prefs::Close();
        for (const char* side : {"-wal", "-shm"})
            EXPECT_FALSE(fs::exists(Prefs::BackupPath(path) + side)) << round << " " << side;
    }
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(PrefsRecoveryOfOneStore, AStoreThatCannotBeUsedForNowIsLeftAsItIsAndTheSessionRunsWithoutSaving) {
    enum class Trouble { NoFileHandles, FullDisk, ReadOnlyFile, ReadOnlyFolder };
    struct Case {
        const char* name;
        Trouble trouble;
        bool valuesReadable;  // whether the session still sees the stored values
    };
    const Case cases[] = {
        {"too many open files", Trouble::NoFileHandles, false},
        {"full disk", Trouble::FullDisk, true},
        {"read-only file", Trouble::ReadOnlyFile, true},
        {"read-only folder", Trouble::ReadOnlyFolder, true},
    };
    for (const Case& c : cases) {
        std::string before = ReadAll(path);
        engine::Log::ClearRecent();
        {
            // At most one of these is set per case. Both end with this block, so the store is
            // reachable again when it is reopened below.
            std::optional<velmora_test::ScopedLimit> limit;
            std::optional<velmora_test::Unwritable> lock;
            if (c.trouble == Trouble::NoFileHandles)
                limit.emplace(velmora_test::ScopedLimit::NoFreeFileHandles());
            if (c.trouble == Trouble::FullDisk) limit.emplace(velmora_test::ScopedLimit::FullDisk());
            if (c.trouble == Trouble::ReadOnlyFile) lock.emplace(path);
            if (c.trouble == Trouble::ReadOnlyFolder) lock.emplace(folder.path());
            // Leaves the whole case, including the checks after the block.
            if (lock && !lock->works()) continue;  // nothing refuses a write on this machine
            bool opened = Prefs::Open(path);
            // Only Open runs under the limit. Save must still fail afterwards, so a session that
            // began without saving stays that way even when the cause is gone.
            if (limit) limit->Lift();
            EXPECT_FALSE(opened) << c.name;
            EXPECT_FALSE(Prefs::isPersistent()) << c.name;
            // Without file handles the store can't even be read, so the default 0 comes back; in
            // the other cases the stored 250 is still seen.
            EXPECT_EQ(Prefs::GetInt("diamonds"), c.valuesReadable ? 250 : 0) << c.name;
            EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::NotSaving) << c.name;
            EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::None) << c.name;
            EXPECT_TRUE(LogMentions("runs without saving")) << c.name;
            Prefs::SetInt("diamonds", 1);  // the session goes on, in memory
            EXPECT_FALSE(Prefs::Save()) << c.name;
            EXPECT_EQ(Prefs::GetInt("diamonds"), 1) << c.name;
            Prefs::Close();
        }
        EXPECT_TRUE(MovedAside().empty()) << c.name;
        // Neither the failed open nor the value set in memory may have changed a byte of the
        // store.
        EXPECT_EQ(ReadAll(path), before) << c.name;
        ASSERT_TRUE(Prefs::Open(path)) << c.name;
        ExpectEveryValue();
        Prefs::Close();
    }
}

TEST_F(PrefsRecoveryOfOneStore, AStoreThatCannotBeOpenedForAMomentOpensOnASecondTry) {
    engine::Log::ClearRecent();
    auto limit = velmora_test::ScopedLimit::NoFreeFileHandles();
    // Lifts the limit from a second thread while Open is at work in this one, so a later try can
    // succeed.
    std::thread freeHandles([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        limit.Lift();
    });
    bool opened = Prefs::Open(path);
    // Joined before the first ASSERT: leaving the test with the thread still joinable would end
    // the process, and the thread uses the limit by reference.
    freeHandles.join();
    ASSERT_TRUE(opened);
    ExpectEveryValue();
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(Prefs::TakeNotice(), Prefs::Notice::None);
    // A retry that opened the store says so (a first try can win the race against the helper thread).
    EXPECT_EQ(LogMentions("on try "), LogMentions("trying again"));
}
