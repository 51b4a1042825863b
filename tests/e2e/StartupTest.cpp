#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <thread>

#include <httplib.h>

#include "GameProcess.h"

namespace {

TEST(Startup, WithoutRemoteSettingsTheTunablesAreStoredAndTheSessionStarts) {
    // The 3.5 s wait passes the 3 s fallback, so the values read afterwards are the ones used
    // without remote settings.
    GameRun run = RunGame(
        {"--headless", "--drive", "--content", "http://127.0.0.1:1/none"},
        "scene Startup\nwait 3.5\nprefs BallSpeed\nprefs DefaultThemeNew\nprefs AdsTime\nevents\nquit\n");
    ASSERT_EQ(run.answers.size(), 7u) << run.rawOutput;
    EXPECT_EQ(run.answers[0]["scene"], "Startup");
    EXPECT_EQ(run.answers[2]["exists"], true) << run.answers[2].dump();
    EXPECT_EQ(run.answers[2]["type"], "float");
    EXPECT_DOUBLE_EQ(run.answers[2]["value"].get<double>(), 4.5);
    EXPECT_EQ(run.answers[3]["value"], 5);
    EXPECT_EQ(run.answers[4]["exists"], false) << "AdsTime is never stored";

    const auto& events = run.answers[5]["events"];
    ASSERT_TRUE(events.is_array()) << run.answers[5].dump();
    bool sawStart = false, sawCounter = false;
    // The two events are looked for separately, so neither their order nor other events between
    // them matter.
    for (const auto& e : events) {
        if (e["name"] == "session" && e["params"].contains("start_time")) {
            sawStart = true;
            EXPECT_TRUE(e["params"].contains("country")) << e.dump();
            EXPECT_FALSE(e["params"]["start_time"].get<std::string>().empty());
        }
        sawCounter = sawCounter || e["name"] == "session_1";
    }
    EXPECT_TRUE(sawStart) << events.dump();
    EXPECT_TRUE(sawCounter) << events.dump();
}

TEST(Startup, TheContentAddressServesTheRemoteTunables) {
    std::string folder = FreshDataFolder() + "/server";
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the game starts.
    std::ofstream(folder + "/remote-config.json")
        << R"({"BallSpeed": 6.25, "DefaultThemeNew": 2, "Distance_MinMax2": "7:9"})";
    GameRun run =
        RunGame({"--headless", "--drive", "--content", "file://" + folder},
                "sleep 0.5\nwait 1\nprefs BallSpeed\nprefs DefaultThemeNew\nprefs Distance_MinMax2\nprefs "
                "ConfigPathNew2\nquit\n");
    ASSERT_EQ(run.answers.size(), 7u) << run.rawOutput;
    EXPECT_DOUBLE_EQ(run.answers[2]["value"].get<double>(), 6.25) << "applied before the 3 s fallback";
    EXPECT_EQ(run.answers[3]["value"], 2);
    EXPECT_EQ(run.answers[4]["value"], "7:9");
    EXPECT_EQ(run.answers[5]["value"], "file://" + folder + "/songconfig.json")
        << "the default follows --content";
}

TEST(Startup, AHeadlessStartTakesTheRemoteTunablesOfThisMachineBeforeTheFallbackEveryTime) {
    // A loopback server that answers after 0.3 s, as a busy machine does: longer than the 3 s of
    // game time that a headless run passes through in a moment.
    httplib::Server server;
    server.Get("/remote-config.json", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content(R"({"BallSpeed": 6.25, "Block_Total": 7})", "application/json");
    });
    // Binding comes before the thread starts because the port number is needed for the address
    // given to the game.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    int taken = 0;
    for (int i = 0; i < 10; ++i) {
        GameRun run =
            RunGame({"--headless", "--drive", "--content", "http://127.0.0.1:" + std::to_string(port)},
                    "wait 4\nlog\nprefs BallSpeed\nprefs Block_Total\nquit\n");
        // An ASSERT would return from the test here and destroy a thread that is still joinable,
        // which ends the whole process. A bad run is recorded and skipped instead, and stop and
        // join are still reached.
        if (run.answers.size() != 5u) {
            ADD_FAILURE() << run.rawOutput;
            continue;
        }
        bool fellBack =
            run.answers[1]["lines"].dump().find("no remote settings after 3 s") != std::string::npos;
        // A run counts only when the log has no fallback line and both values arrived; a missing
        // value reads as 0 and counts as a miss.
        taken +=
            !fellBack && run.answers[2].value("value", 0.0) == 6.25 && run.answers[3].value("value", 0) == 7;
    }
    // The thread sits in listen_after_bind until the server is stopped, so join would wait forever
    // if it came first.
    server.stop();
    serving.join();
    EXPECT_EQ(taken, 10) << "runs that applied the remote values before the fallback";
}

}  // namespace
