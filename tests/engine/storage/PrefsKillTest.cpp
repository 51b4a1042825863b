// Kills a writing process (writer/PrefsWriter.cpp) at random moments, again and again, on one store
// that is now and then damaged or deleted between runs, so that kills also land while a store is
// being restored from its copy and while the copy is being refreshed. Every frame the writer
// acknowledged as saved must survive a kill, every frame it acknowledged as copied must survive the
// loss of the store, and every run must find a usable store.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsFiles.h"
#include "tests/engine/storage/TempFolder.h"

using engine::Prefs;
using engine::PrefsFiles;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRounds = 320;
constexpr int kFillerRows = 2000;  // a store of about 600 KB: restores and copies take a while
// An undamaged store: the kill comes up to this long after the writer has opened it.
constexpr std::chrono::microseconds kMaxKillDelayAfterOpen{25000};
// A damaged store is restored while the writer opens it: the kill comes before the writer would have
// opened an undamaged store, however long that takes on a busy machine (the mean of the last runs).

// What the writer said before it was killed.
struct Heard {
    bool opened = false;
    int openCounter = 0;
    bool persistent = false;
    bool whole = false;
    int lastSaved = -1;
    int lastCopied = -1;
    std::string partial;  // a line cut short by the kill

    void Take(const char* data, size_t size) {
        partial.append(data, size);
        size_t end;
        while ((end = partial.find('\n')) != std::string::npos) {
            std::istringstream line(partial.substr(0, end));
            partial.erase(0, end + 1);
            std::string word;
            line >> word;
            if (word == "open") {
                opened = true;
                line >> openCounter >> persistent >> whole;
            } else if (word == "saved") {
                line >> lastSaved;
            } else if (word == "copied") {
                line >> lastCopied;
            }
        }
    }
};

// Reads what the writer says until `deadline` (or, with none, until it is gone), or `untilOpened`.
void Listen(int fd, std::optional<Clock::time_point> deadline, Heard& heard, bool untilOpened = false) {
    char buffer[4096];
    while (!untilOpened || !heard.opened) {
        int timeout = -1;
        if (deadline) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            timeout = static_cast<int>(std::max<long long>(0, left));
        }
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeout) <= 0) return;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        heard.Take(buffer, static_cast<size_t>(n));
    }
}

pid_t StartWriter(const std::string& store, int& output) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(VELMORA_PREFS_WRITER, "prefs_writer", store.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    output = fds[0];
    return child;
}

enum class Damage { None, Missing, NotADatabase };

// Damages the store between two runs, as a lost or scribbled-over file would. True when applied.
bool Apply(Damage damage, const std::string& path) {
    if (damage == Damage::None || !fs::exists(path)) return false;
    if (damage == Damage::Missing) {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
        return true;
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    for (int i = 0; i < 100; ++i) file.put(static_cast<char>((i * 7919 + 13) & 0xff));
    return true;
}

Clock::duration Between(Clock::duration from, Clock::duration to, std::mt19937& random) {
    auto us = [](Clock::duration d) {
        return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
    };
    return std::chrono::microseconds(std::uniform_int_distribution<long long>(us(from), us(to))(random));
}

struct Figures {
    int kills = 0;
    int killsDuringRestore = 0;  // a restored copy was still being written
    int killsDuringCopy = 0;     // the store's copy was still being written
    int damagesInjected = 0;
    int valuesLost = 0;  // acknowledged frames missing from the next store opened
    int storesLost = 0;  // runs that found no usable store, or a frame torn in half
};

}  // namespace

TEST(PrefsKill, NoAcknowledgedValueOrStoreIsLostToKillsDuringWritesRestoresAndCopies) {
    auto started = Clock::now();
    velmora_test::TempFolder folder;
    const std::string path = folder.File("settings.db");
    ASSERT_TRUE(Prefs::Open(path));
    for (int i = 0; i < kFillerRows; ++i)
        Prefs::SetString("filler" + std::to_string(i), std::string(200, 'f'));
    Prefs::Close();  // and its copy

    std::mt19937 random(20270111);
    Figures f;
    int lastSaved = 0;   // the last frame acknowledged as on file
    int lastCopied = 0;  // ... and as held by the copy
    int notADatabase = 0;
    Clock::duration openTime = std::chrono::milliseconds(10);  // from start until "open", lately
    for (int round = 0; round < kRounds; ++round) {
        Damage damage = round % 4 == 1   ? Damage::Missing
                        : round % 4 == 3 ? Damage::NotADatabase
                                         : Damage::None;
        bool damaged = Apply(damage, path);
        if (damaged) {
            ++f.damagesInjected;
            if (damage == Damage::NotADatabase) ++notADatabase;
            lastSaved = lastCopied;  // what the store alone held is gone with it
        }
        int output = -1;
        pid_t writer = StartWriter(path, output);
        ASSERT_GT(writer, 0);
        Heard heard;
        auto begun = Clock::now();
        if (damaged) {
            Listen(output, begun + Between(std::chrono::microseconds(0), openTime * 3 / 2, random), heard);
        } else {
            Listen(output, begun + std::chrono::seconds(10), heard, true);
            if (heard.opened) openTime = (openTime * 3 + (Clock::now() - begun)) / 4;
            Listen(output,
                   Clock::now() + Between(std::chrono::microseconds(0), kMaxKillDelayAfterOpen, random),
                   heard);
        }
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        Listen(output, std::nullopt, heard);
        close(output);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself in round " << round << " with " << WEXITSTATUS(status);
        ++f.kills;
        if (PrefsFiles::Exists(PrefsFiles::TemporaryPath(path))) ++f.killsDuringRestore;
        if (PrefsFiles::Exists(PrefsFiles::TemporaryPath(Prefs::BackupPath(path)))) ++f.killsDuringCopy;
        if (heard.opened) {
            if (!heard.persistent || !heard.whole) ++f.storesLost;
            f.valuesLost += std::max(0, lastSaved - heard.openCounter);
        }
        lastSaved = std::max(lastSaved, heard.lastSaved);
        lastCopied = std::max(lastCopied, heard.lastCopied);
    }

    engine::Log::ClearRecent();
    ASSERT_TRUE(Prefs::Open(path));
    int stored = Prefs::GetInt("counter");
    f.valuesLost += std::max(0, lastSaved - stored);
    if (Prefs::GetString("counter text", "0") != std::to_string(stored) ||
        Prefs::GetString("filler0") != std::string(200, 'f'))
        ++f.storesLost;
    Prefs::Close();
    double seconds = std::chrono::duration<double>(Clock::now() - started).count();

    std::printf(
        "kills %d, during a restore %d, during a copy %d, damaged or deleted stores %d, frames saved %d, "
        "values lost %d, stores lost %d, %.1f s\n",
        f.kills, f.killsDuringRestore, f.killsDuringCopy, f.damagesInjected, lastSaved, f.valuesLost,
        f.storesLost, seconds);
    EXPECT_EQ(f.valuesLost, 0);
    EXPECT_EQ(f.storesLost, 0);
    // Only the scribbled-over stores were ever moved aside: no kill damaged a store.
    int movedAside = 0;
    for (const std::string& name : folder.Entries(".damaged-"))
        if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos) ++movedAside;
    EXPECT_LE(movedAside, notADatabase);
    // The kills did land in the middle of writing, restoring and copying.
    EXPECT_GT(lastCopied, 0);
    EXPECT_GT(f.killsDuringRestore, 0);
    EXPECT_GT(f.killsDuringCopy, 0);
}
