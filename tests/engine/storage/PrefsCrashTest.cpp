#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/storage/TempFolder.h"

using engine::Prefs;

namespace {

// The child: one frame after another, each writing a counter and values derived from it, then
// saving and telling the parent which counter the finished save holds.
[[noreturn]] void WriteFramesForever(const std::string& path, int ackFd) {
    engine::Log::SetStderr(false);
    if (!Prefs::Open(path)) _exit(3);
    for (int counter = Prefs::GetInt("counter") + 1;; ++counter) {
        Prefs::SetInt("counter", counter);
        Prefs::SetString("counter text", std::to_string(counter));
        Prefs::SetFloat("counter half", counter * 0.5f);
        Prefs::SetString("slot" + std::to_string(counter % 64),
                         std::string(200, static_cast<char>('a' + counter % 26)));
        Prefs::Save();
        if (write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
}

// Collects acknowledgements from `fd` until `deadline`; returns the last one seen (or `last`).
int DrainUntil(int fd, std::chrono::steady_clock::time_point deadline, int last) {
    char buffer[4096];
    size_t pending = 0;  // bytes of a counter split across reads
    int value = last;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        int timeout =
            deadline == std::chrono::steady_clock::time_point::max() ? -1 : std::max<int>(0, left.count());
        if (poll(&p, 1, timeout) <= 0) return value;
        ssize_t n = read(fd, buffer + pending, sizeof buffer - pending);
        if (n <= 0) return value;
        pending += static_cast<size_t>(n);
        size_t whole = pending / sizeof(int) * sizeof(int);
        if (whole > 0) std::memcpy(&value, buffer + whole - sizeof(int), sizeof(int));
        std::memmove(buffer, buffer + whole, pending - whole);
        pending -= whole;
    }
}

}  // namespace

TEST(PrefsCrash, EverySavedFrameSurvivesAKillAndTheStoreAlwaysOpens) {
    velmora_test::TempFolder folder;
    const std::string path = folder.File("settings.db");
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> killAfterMs(0, 120);
    int lastAcknowledged = 0;
    int framesSeen = 0;

    for (int round = 0; round < 50; ++round) {
        Prefs::Close();  // the child must not inherit an open connection
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteFramesForever(path, fds[1]);
        }
        close(fds[1]);
        auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(random));
        int acknowledged = DrainUntil(fds[0], killAt, lastAcknowledged);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        acknowledged = DrainUntil(fds[0], std::chrono::steady_clock::time_point::max(), acknowledged);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;

        ASSERT_TRUE(Prefs::Open(path)) << "round " << round;
        ASSERT_TRUE(folder.Entries(".damaged-").empty()) << "round " << round;
        int stored = Prefs::GetInt("counter");
        ASSERT_GE(stored, acknowledged) << "round " << round;
        // One frame is one transaction: its values are all there or none is.
        ASSERT_EQ(Prefs::GetString("counter text", "0"), std::to_string(stored)) << "round " << round;
        ASSERT_EQ(Prefs::GetFloat("counter half"), stored * 0.5f) << "round " << round;
        framesSeen += stored - lastAcknowledged;
        lastAcknowledged = stored;
    }
    Prefs::Close();
    EXPECT_GT(framesSeen, 50);  // the kills did land in the middle of writing
}
