// Where the game goes from the start-up screen, and the scene fader's transitions, through the game
// binary: the very first start opens the tutorial run of the current song, later starts show the
// home scene without a fade-in; a song not on the device downloads behind the fader's progress bar
// before its run starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TestContent.h"

namespace {

using nlohmann::json;

const std::string kFill = "SceneFader/Canvas/LoadingBar/Track/Fill";
const std::string kPercent = "SceneFader/Canvas/LoadingBar/Percent";

// Every log line of the answers to "log" commands, in order.
std::string LogText(const GameRun& run) {
    std::string text;
    for (const json& answer : run.answers)
        if (answer.is_object() && answer.contains("lines"))
            for (const json& line : answer["lines"]) text += line.get<std::string>() + "\n";
    return text;
}

TEST(StartupRouting, TheFirstStartOpensTheTutorialRunOfTheCurrentSongAndTurnsTheIntroOff) {
    const std::string data = FreshDataFolder() + "/data";
    GameRun first = RunGame({"--headless", "--drive", "--data-dir", data},
                            "frames 60\nquery LoadingScreen/Title\nwaitfor 30 GameCanvas\nrun\nprefs intro\n"
                            "prefs current_song\nlog\nquit\n");
    ASSERT_EQ(first.answers.size(), 8u) << first.rawOutput;
    EXPECT_EQ(first.answers[1]["text"], "Velmora") << "the start-up screen shows first";
    EXPECT_EQ(first.answers[2]["ok"], true) << first.answers[2].dump();
    EXPECT_EQ(first.answers[3]["tutorial"], true) << first.answers[3].dump();
    EXPECT_EQ(first.answers[4]["value"], 0) << first.answers[4].dump();
    const std::string song = first.answers[5].value("value", "");
    EXPECT_FALSE(song.empty());
    const std::string log = LogText(first);
    EXPECT_NE(log.find("SceneFader.FadeOut song:" + song), std::string::npos) << log;
    EXPECT_EQ(log.find("arrived at Home"), std::string::npos) << "no home scene on the first start";
}

TEST(StartupRouting, ALaterStartsRunsAreNoTutorialWhicheverWayTheyOpen) {
    const std::string song = BundledOpenSongIds().at(0);  // the song the app ships with: no download
    GameRun run = RunGame({"--headless", "--drive"}, "setpref intro int 0\nwaitfor 10 HomeCanvas\nfade Theme3 " +
                                                         song + "\nwaitfor 10 GameCanvas\nrun\nquit\n");
    ASSERT_EQ(run.answers.size(), 6u) << run.rawOutput;
    EXPECT_EQ(run.answers[3]["ok"], true) << run.answers[3].dump();
    EXPECT_EQ(run.answers[4]["tutorial"], false) << run.answers[4].dump();
}

TEST(StartupRouting, ASongNotOnTheDeviceDownloadsBehindTheProgressBarAndItsRunStarts) {
    const std::vector<std::string> songs = BundledOpenSongIds();
    ASSERT_GE(songs.size(), 2u);
    const std::string song = songs[1];  // not the song the app ships with, which is copied instead
    const std::string data = FreshDataFolder() + "/data";
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data},
                          "play " + song + " 2\nquery " + kFill + "\nquery " + kPercent +
                              "\nwait 1\ntap 0.5 0.5\nframes 3\nrun\nlog\nquit\n");
    ASSERT_EQ(run.answers.size(), 9u) << run.rawOutput;
    EXPECT_EQ(run.answers[0]["scene"], "Theme2") << run.answers[0].dump();
    EXPECT_FLOAT_EQ(run.answers[1].value("fill", 0.0f), 1.0f) << run.answers[1].dump();
    EXPECT_EQ(run.answers[2]["text"], "100%");
    EXPECT_EQ(run.answers[6]["status"], "LIVE") << "the first tap starts the run";
    EXPECT_NE(LogText(run).find("SceneFader.FadeOut song:" + song + " is nameData:True"), std::string::npos)
        << "it went through the fader's download";
    EXPECT_TRUE(std::filesystem::exists(data + "/" + song));
}

}  // namespace
