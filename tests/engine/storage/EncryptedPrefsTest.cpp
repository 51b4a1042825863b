/*
 * Exercises the encrypted key-value store on real files: values must outlast a restart, stay
 * unreadable on disk, and read as absent when the store or its key no longer fits. EncryptedPrefs
 * is driven through static calls, so the open store is shared by the whole process; the fixture
 * opens it on a folder of its own before each test body and closes it afterwards. Tests that
 * tamper with a file close the store first, change the bytes, then open it again and check the
 * values, the log and the files left in the folder.
 */
#include "engine/storage/EncryptedPrefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempFolder.h"

using engine::EncryptedPrefs;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as it is. A file that can't be opened reads as an empty string,
// with no error.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool LogMentions(const std::string& part) {
    auto lines = engine::Log::Recent();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class EncryptedPrefsFile : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(EncryptedPrefs::Open(folder.path())); }
    void TearDown() override { EncryptedPrefs::Close(); }
    // Closing first makes the values read afterwards come from the file, not from memory. A failed
    // ASSERT_TRUE here leaves only this helper; the calling test carries on.
    void Restart() {
        EncryptedPrefs::Close();
        ASSERT_TRUE(EncryptedPrefs::Open(folder.path()));
    }
    std::string store() const { return EncryptedPrefs::StorePath(folder.path()); }

    // As a member it outlives the open store: GoogleTest runs TearDown before the fixture's
    // members are destroyed.
    velmora_test::TempFolder folder;
};

}  // namespace

TEST_F(EncryptedPrefsFile, ValuesSurviveARestartAndDeleteRemovesThem) {
    EncryptedPrefs::SetInt("RemoveAds", 1);
    EncryptedPrefs::SetString("receipt", "order 17");
    EncryptedPrefs::SetInt("gone", 3);
    // Deleted before the restart, so the checks below show that the removal itself reached the
    // file.
    EncryptedPrefs::DeleteKey("gone");
    Restart();
    EXPECT_EQ(EncryptedPrefs::GetInt("RemoveAds"), 1);
    EXPECT_EQ(EncryptedPrefs::GetString("receipt"), "order 17");
    // A value is found only under the type it was stored with: the integer 1 is not turned into
    // the text "1", and the caller's default comes back.
    EXPECT_EQ(EncryptedPrefs::GetString("RemoveAds", "other type"), "other type");
    EXPECT_FALSE(EncryptedPrefs::HasKey("gone"));
    EXPECT_EQ(EncryptedPrefs::GetInt("gone", -1), -1);
}

TEST_F(EncryptedPrefsFile, TheFileHoldsNoPlainTextAndEveryWriteUsesAFreshNonce) {
    EncryptedPrefs::SetString("RemoveAds", "purchased-flag-text");
    // Read while the store is still open and without any save call, so the test relies on
    // SetString having written the file by the time it returns.
    std::string first = ReadAll(store());
    EXPECT_EQ(first.find("RemoveAds"), std::string::npos);
    EXPECT_EQ(first.find("purchased"), std::string::npos);
    EncryptedPrefs::SetString("RemoveAds", "changed");
    // Back to the first value, with another in between so that this is a real change. The same
    // content must give a file of the same size but with different bytes.
    EncryptedPrefs::SetString("RemoveAds", "purchased-flag-text");
    std::string again = ReadAll(store());
    EXPECT_EQ(again.size(), first.size());
    EXPECT_NE(again, first);
    EXPECT_FALSE(fs::exists(store() + ".tmp"));
}

TEST_F(EncryptedPrefsFile, TheKeyFileIsRandomPerInstallAndOnlyItsOwnerCanReadIt) {
    std::string keyPath = EncryptedPrefs::KeyPath(folder.path());
    struct stat info {};
    ASSERT_EQ(stat(keyPath.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries; 0600 is read and write for the
    // owner and nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(fs::file_size(keyPath), 32u);

    velmora_test::TempFolder other;
    EncryptedPrefs::Close();
    ASSERT_TRUE(EncryptedPrefs::Open(other.path()));
    EXPECT_NE(ReadAll(EncryptedPrefs::KeyPath(other.path())), ReadAll(keyPath));
}

// The cases run in turn on one folder. Each pass writes the value afresh, so it doesn't matter
// that the pass before left the store unreadable.
TEST_F(EncryptedPrefsFile, AnAlteredOrForeignStoreReadsAsAbsent) {
    struct Case {
        const char* name;
        void (*alter)(const std::string& store, const std::string& folder);
    };
    const Case cases[] = {
        {"one flipped bit",
         [](const std::string& s, const std::string&) {
             std::string bytes = ReadAll(s);
             bytes[bytes.size() - 1] ^= 0x01;
             WriteAll(s, bytes);
         }},
        {"truncated",
         [](const std::string& s, const std::string&) { fs::resize_file(s, fs::file_size(s) - 5); }},
        {"empty", [](const std::string& s, const std::string&) { WriteAll(s, ""); }},
        {"garbage", [](const std::string& s, const std::string&) { WriteAll(s, std::string(300, '\x5a')); }},
        {"another install's key",
         [](const std::string&, const std::string& f) {
             // Here the store stays untouched and only the first key byte changes. The key file
             // keeps its length, so it still looks well formed but no longer matches the store.
             std::string key = EncryptedPrefs::KeyPath(f);
             std::string bytes = ReadAll(key);
             bytes[0] ^= 0xff;
             WriteAll(key, bytes);
         }},
    };
    for (const Case& c : cases) {
        EncryptedPrefs::SetInt("RemoveAds", 1);
        EncryptedPrefs::Close();
        c.alter(store(), folder.path());
        // Cleared after the damage, so a log line from an earlier case can't satisfy the check
        // below.
        engine::Log::ClearRecent();
        ASSERT_TRUE(EncryptedPrefs::Open(folder.path())) << c.name;
        EXPECT_FALSE(EncryptedPrefs::HasKey("RemoveAds")) << c.name;
        EXPECT_EQ(EncryptedPrefs::GetInt("RemoveAds"), 0) << c.name;
        EXPECT_TRUE(LogMentions("EncryptedPrefs")) << c.name;
    }
    EncryptedPrefs::SetInt("RemoveAds", 1);  // a new write starts a new store
    Restart();
    EXPECT_EQ(EncryptedPrefs::GetInt("RemoveAds"), 1);
}

TEST_F(EncryptedPrefsFile, ADamagedStoreIsKeptAsideAndNoLaterWriteReplacesIt) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& store);
    };
    const Case cases[] = {
        {"one flipped bit",
         [](const std::string& s) {
             std::string bytes = ReadAll(s);
             bytes[bytes.size() / 2] ^= 0x10;
             WriteAll(s, bytes);
         }},
        {"truncated", [](const std::string& s) { fs::resize_file(s, fs::file_size(s) / 2); }},
        {"empty", [](const std::string& s) { WriteAll(s, ""); }},
        {"garbage", [](const std::string& s) { WriteAll(s, std::string(300, '\x5a')); }},
    };
    for (const Case& c : cases) {
        EncryptedPrefs::SetInt("RemoveAds", 1);
        EncryptedPrefs::Close();
        c.damage(store());
        // Taken before Open, which moves the file away; it is the reference for what must be
        // preserved.
        std::string damaged = ReadAll(store());
        // Files set aside by earlier cases stay in the folder, so the new one is found by
        // comparing the names before and after. In the third case, for example, two names become
        // three.
        auto asideBefore = folder.Entries("dat.damaged-");
        ASSERT_TRUE(EncryptedPrefs::Open(folder.path())) << c.name;
        EXPECT_TRUE(EncryptedPrefs::foundDamaged()) << c.name;
        auto aside = folder.Entries("dat.damaged-");
        ASSERT_EQ(aside.size(), asideBefore.size() + 1) << c.name;
        std::string kept;
        for (const std::string& name : aside)
            if (std::find(asideBefore.begin(), asideBefore.end(), name) == asideBefore.end()) kept = name;
        // Two writes, so that both the first save after the damage and a later one get a chance to
        // touch the file set aside.
        EncryptedPrefs::SetInt("RemoveAds", 1);
        EncryptedPrefs::SetString("later", "write");
        EXPECT_EQ(ReadAll(folder.File(kept)), damaged) << c.name;
    }
    Restart();
    EXPECT_FALSE(EncryptedPrefs::foundDamaged());
    EXPECT_EQ(EncryptedPrefs::GetInt("RemoveAds"), 1);
}

TEST_F(EncryptedPrefsFile, ADamagedKeyFileIsMovedAsideAndReplaced) {
    EncryptedPrefs::SetInt("RemoveAds", 1);
    EncryptedPrefs::Close();
    std::string keyPath = EncryptedPrefs::KeyPath(folder.path());
    // Five bytes where a key has 32. The store itself is intact, but without its old key the value
    // can't be read back, so it counts as absent.
    WriteAll(keyPath, "short");
    ASSERT_TRUE(EncryptedPrefs::Open(folder.path()));
    EXPECT_FALSE(EncryptedPrefs::HasKey("RemoveAds"));
    EXPECT_EQ(fs::file_size(keyPath), 32u);
    EXPECT_EQ(folder.Entries("key.damaged-").size(), 1u);
    EncryptedPrefs::SetInt("RemoveAds", 1);
    Restart();
    EXPECT_EQ(EncryptedPrefs::GetInt("RemoveAds"), 1);
}

TEST(EncryptedPrefs, WithoutAFolderValuesLiveInMemory) {
    // This test has no fixture, so it makes sure itself that no folder is open.
    EncryptedPrefs::Close();
    EncryptedPrefs::SetInt("RemoveAds", 1);
    EXPECT_FALSE(EncryptedPrefs::isPersistent());
    EXPECT_EQ(EncryptedPrefs::GetInt("RemoveAds"), 1);
}
