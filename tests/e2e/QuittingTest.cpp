// Every normal way out of the game ends the player's session: the analytics file gets the session's
// end with the time spent in front, whether the driver quits, the exit popup's button is pressed or
// the window is closed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "GameProcess.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::vector<json> AnalyticsOf(const std::string& data) {
    std::vector<json> events;
    std::ifstream in(data + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) events.push_back(json::parse(line, nullptr, false));
    return events;
}

// The session's end: the "session" event that carries a duration.
std::optional<json> SessionEnd(const std::vector<json>& events) {
    for (const json& e : events)
        if (e.value("name", "") == "session" && e["params"].contains("duration")) return e["params"];
    return std::nullopt;
}

bool HasEvent(const std::vector<json>& events, const std::string& name) {
    for (const json& e : events)
        if (e.value("name", "") == name) return true;
    return false;
}

// The game in a window on SDL's offscreen driver, playing the built-in song until it is closed.
pid_t StartWindowed(const std::string& data) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    execl(VELMORA_EXE, VELMORA_EXE, "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// Waits up to `seconds` for the process to end; its exit status, or -1 (then it is killed).
int WaitForExit(pid_t pid, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

double Duration(const json& end) { return std::stod(end.value("duration", "-1")); }

}  // namespace

TEST(Quitting, TheDriversQuitReportsTheSessionsEndWithItsDuration) {
    const std::string data = FreshDataFolder() + "/data";
    // 90 s in front, then the wall clock jumps an hour back: the duration is the time in front.
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data},
                          "frames 10\nwait 90\nclock advance -3600\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.rawOutput;
    const std::optional<json> end = SessionEnd(AnalyticsOf(data));
    ASSERT_TRUE(end.has_value()) << "no session end in the analytics file";
    EXPECT_GE(Duration(*end), 90);
    EXPECT_LT(Duration(*end), 150);
    EXPECT_EQ(end->value("play", ""), "0");
    EXPECT_TRUE(end->contains("end_time"));
}

TEST(Quitting, ClosingTheWindowReportsTheSessionsEndWithItsDuration) {
    const std::string data = FreshDataFolder() + "/data";
    const pid_t game = StartWindowed(data);
    ASSERT_GT(game, 0);
    // The session has started once its counted start event is in the file.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!HasEvent(AnalyticsOf(data), "session_1") && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // SDL turns SIGTERM into the same quit event that closing the last window sends.
    kill(game, SIGTERM);
    ASSERT_EQ(WaitForExit(game, 60), 0);
    const std::optional<json> end = SessionEnd(AnalyticsOf(data));
    ASSERT_TRUE(end.has_value()) << "no session end in the analytics file";
    EXPECT_GT(Duration(*end), 0) << "the time in front, as its frames measured it";
    EXPECT_TRUE(end->contains("end_time"));
}
