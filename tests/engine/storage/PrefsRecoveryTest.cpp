#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/storage/TempFolder.h"

using engine::Prefs;
namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 400;  // enough rows for a store of many pages

std::string ValueOf(int i) { return "value " + std::to_string(i) + std::string(80, 'x'); }

void Overwrite(const std::string& path, std::streamoff offset, size_t size) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(offset);
    for (size_t i = 0; i < size; ++i) file.put(static_cast<char>((i * 7919 + 13) & 0xff));
}

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const std::string& p) {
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
         fs::remove(p);
         fs::create_directory(p);
         std::ofstream(p + "/inside") << "x";
     }},
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class PrefsRecovery : public ::testing::TestWithParam<Damage> {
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
        ASSERT_GT(fs::file_size(path), 8 * 4096u);
    }
    void TearDown() override { Prefs::Close(); }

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
            ASSERT_EQ(Prefs::GetString("key" + std::to_string(i)), ValueOf(i)) << i;
        }
    }

    velmora_test::TempFolder folder;
    std::string path;
};

}  // namespace

TEST_P(PrefsRecovery, ADamagedStoreIsMovedAsideAndTheCopyRestored) {
    GetParam().apply(path);
    std::string damaged = fs::is_regular_file(path) ? ReadAll(path) : "";

    ASSERT_TRUE(Prefs::Open(path));
    EXPECT_TRUE(Prefs::isPersistent());
    ExpectEveryValue();
    auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    if (!damaged.empty()) {
        EXPECT_EQ(ReadAll(folder.File(aside[0])), damaged);  // kept as it was found
    }

    Prefs::SetInt("after recovery", 1);
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(path));
    ExpectEveryValue();
    EXPECT_EQ(Prefs::GetInt("after recovery"), 1);
    EXPECT_EQ(MovedAside().size(), 1u);
}

TEST_P(PrefsRecovery, WithoutAUsableCopyTheGameGoesOnInMemory) {
    GetParam().apply(path);
    Overwrite(Prefs::BackupPath(path), 0, 4096);
    engine::Log::ClearRecent();

    EXPECT_FALSE(Prefs::Open(path));
    EXPECT_FALSE(Prefs::isPersistent());
    EXPECT_FALSE(Prefs::HasKey("diamonds"));
    Prefs::SetInt("diamonds", 5);
    Prefs::Save();
    EXPECT_EQ(Prefs::GetInt("diamonds"), 5);
    auto lines = engine::Log::Recent();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("in memory only") != std::string::npos;
    }));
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
    std::sort(contents.begin(), contents.end());
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(contents[round], "not a database, round " + std::to_string(round));
}
