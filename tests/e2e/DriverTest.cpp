/*
 * Checks the contract the other tests rest on: a script line gives one JSON answer, in order, so
 * an answer is found by the position of its command. The cases cover accepted and refused
 * commands, the files a run leaves in its data folder, and the exit codes of the command line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"

namespace {

TEST(Driver, AnswersEveryCommandWithOneJsonLine) {
    GameRun run = RunGame({"--headless", "--drive"}, "frames 60\ntree\nquit\n");
    EXPECT_EQ(run.exitCode, 0);
    // The closing quit is answered too, hence three. The assert stops the test before a short run
    // is indexed out of range.
    ASSERT_EQ(run.answers.size(), 3u) << run.rawOutput;
    for (auto& a : run.answers) EXPECT_EQ(a.value("ok", false), true) << a.dump();
    EXPECT_EQ(run.answers[0]["frame"], 60);
    EXPECT_TRUE(run.answers[1]["objects"].is_array());
}

TEST(Driver, BadCommandsAreRefusedWithoutEndingTheProcess) {
    GameRun run =
        RunGame({"--headless", "--drive"},
                "bogus\nframes\nframes -3\ntap 2 2\nclock set tomorrow\nscene Nowhere\nquery No/Such\n"
                "frames 1\n");
    // Seven refused commands and one good one; with no quit in the script, the run ends at the end
    // of its input.
    ASSERT_EQ(run.answers.size(), 8u) << run.rawOutput;
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(run.answers[i]["ok"], false) << run.answers[i].dump();
        EXPECT_FALSE(run.answers[i].value("error", "").empty());
    }
    EXPECT_EQ(run.answers[7]["ok"], true);
    EXPECT_EQ(run.exitCode, 0) << "end of input ends the run cleanly";
}

TEST(Driver, TheLogIsReadableAndKeptInTheDataFolder) {
    // Named here rather than left to RunGame, so the test knows where to look for the files
    // afterwards.
    std::string data = FreshDataFolder() + "/data";
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data}, "log\nprefs\nquit\n");
    ASSERT_EQ(run.answers.size(), 3u) << run.rawOutput;
    bool sawStart = false;
    for (auto& line : run.answers[0]["lines"])
        sawStart = sawStart || line.get<std::string>().find("starting") != std::string::npos;
    EXPECT_TRUE(sawStart) << run.answers[0].dump();
    EXPECT_TRUE(run.answers[1]["prefs"].is_object());
    EXPECT_TRUE(std::filesystem::exists(data + "/velmora.log"));
    EXPECT_TRUE(std::filesystem::exists(data + "/settings.db"));
}

TEST(CommandLine, RejectsUnknownOptionsWithUsage) {
    GameRun run = RunGame({"--bogus"}, "");
    EXPECT_EQ(run.exitCode, 2);
    GameRun frames = RunGame({"--headless", "--frames", "30"}, "");
    EXPECT_EQ(frames.exitCode, 0);
}

}  // namespace
