// Whole runs of the game binary, headless, played by the autoplay bot through the pointer: every
// open song of the bundled catalogue in every theme through the song and two endless repetitions,
// a run without steering that falls at the first tile off the centre line, and the direct start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "GameProcess.h"
#include "TestContent.h"

namespace {

constexpr int kOpenSongs = 6;
constexpr int kThemes = 8;

// The summary line of a headless autoplay run (the last line of its output).
nlohmann::json Summary(const GameRun& run) {
    for (auto it = run.answers.rbegin(); it != run.answers.rend(); ++it)
        if (it->is_object() && it->contains("result")) return *it;
    return nlohmann::json::object();
}

}  // namespace

TEST(Autoplay, TheCatalogueHasTheOpenSongsTheMatrixCovers) {
    EXPECT_EQ(static_cast<int>(BundledOpenSongIds().size()), kOpenSongs)
        << "the matrix below plays songs 0.." << kOpenSongs - 1;
}

class AutoplayMatrix : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutoplayMatrix, PlaysTheSongAndTwoEndlessRepetitionsPerfectlyOnTheBeat) {
    const auto [songIndex, theme] = GetParam();
    std::vector<std::string> songs = BundledOpenSongIds();
    ASSERT_LT(songIndex, static_cast<int>(songs.size()));
    const std::string song = songs[static_cast<size_t>(songIndex)];
    GameRun run = RunGame({"--headless", "--seed", "7", "--song", song, "--theme", std::to_string(theme),
                           "--autoplay", "--endless", "2"},
                          "");
    ASSERT_EQ(run.exitCode, 0) << run.rawOutput;
    nlohmann::json s = Summary(run);
    ASSERT_EQ(s.value("result", ""), "completed") << s.dump();
    EXPECT_EQ(s["song"], song);
    EXPECT_EQ(s["theme"], theme);
    EXPECT_EQ(s["endlessReached"], true);
    EXPECT_EQ(s["endlessRepetitions"], 2);
    EXPECT_EQ(s["stars"], 3);
    EXPECT_FALSE(s.contains("fallSeconds")) << "no fall";
    const int songLandings = s["landingsInSong"];
    EXPECT_GE(songLandings, s["beats"].get<int>() - 1) << "every beat of the song was landed on";
    EXPECT_EQ(s["perfectInSong"], songLandings) << "every landing of the song perfect";
    EXPECT_EQ(s["score"], s["landings"]);
    EXPECT_LE(s["songLandingErrorMaxFrames"].get<double>(), 1.0) << s.dump();
    EXPECT_LE(s["landingsWithoutMusic"].get<int>(), 3)
        << "only a landing that restarts the song may come before it plays";
}

INSTANTIATE_TEST_SUITE_P(OpenSongsInEveryTheme, AutoplayMatrix,
                         ::testing::Combine(::testing::Range(0, kOpenSongs), ::testing::Range(0, kThemes)),
                         [](const auto& info) {
                             return "Song" + std::to_string(std::get<0>(info.param)) + "Theme" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The music keeps to the ball's beat clock over the whole run, the speed-up and the endless
// repetitions included: every landing within a frame of play of its beat, and no drift within a
// repetition. Both would slip if the music took a new speed later than the clock counts the new hop,
// or if a song that starts less than a beat before its first beat waited that gap out at the song's
// own speed before an endless repetition.
TEST(Autoplay, TheMusicKeepsToTheBeatClockThroughTheEndlessRepetitions) {
    for (const std::string& song : BundledOpenSongIds()) {
        nlohmann::json s = Summary(RunGame({"--headless", "--song", song, "--autoplay"}, ""));
        EXPECT_LE(s.value("landingErrorMaxFrames", 99.0), 1.0) << s.dump();
        EXPECT_LT(std::abs(s.value("driftMs", 99.0)), 1.0) << s.dump();
    }
}

TEST(Autoplay, WithoutSteeringTheBallFallsAtTheFirstTileOffTheCentreAndTheResultsFollowTwoSecondsLater) {
    for (const std::string& song : BundledOpenSongIds()) {
        SCOPED_TRACE(song);
        GameRun run = RunGame({"--headless", "--song", song, "--autoplay", "--autoplay-miss", "0"}, "");
        ASSERT_EQ(run.exitCode, 0) << run.rawOutput;
        nlohmann::json s = Summary(run);
        ASSERT_EQ(s.value("result", ""), "fell") << s.dump();
        EXPECT_EQ(s["score"], 2) << "tiles 1 and 2 stand on the centre line, tile 3 does not";
        EXPECT_NE(s["fallTileX"].get<double>(), 0.0);
        const double sinceFall = s["gameStopAfterFallSeconds"];
        EXPECT_NEAR(sinceFall, 2.0, 1.5 / 60) << "GameStop 2 s after the fall";
        EXPECT_EQ(s["screen"], "results") << "a score of 10 or less offers no continue";
        EXPECT_EQ(s["stars"], 0);
    }
}

TEST(Autoplay, AnUnknownSongFailsTheRunWithItsReason) {
    GameRun run = RunGame({"--headless", "--song", "No Such Song.mp3", "--autoplay"}, "");
    EXPECT_EQ(run.exitCode, 1);
    nlohmann::json s = Summary(run);
    EXPECT_EQ(s.value("result", ""), "failed") << run.rawOutput;
    EXPECT_NE(s.value("error", "").find("No Such Song.mp3"), std::string::npos) << s.dump();
}

TEST(Autoplay, TheDriverPlaysASongInAChosenThemeAndASongIdMustBeAFileName) {
    std::vector<std::string> songs = BundledOpenSongIds();
    ASSERT_FALSE(songs.empty());
    GameRun run = RunGame({"--headless", "--drive"}, "play " + songs[1] + " 5\nplay ../settings.db\nquit\n");
    ASSERT_EQ(run.answers.size(), 3u) << run.rawOutput;
    EXPECT_EQ(run.answers[0]["scene"], "Theme5") << run.answers[0].dump();
    EXPECT_EQ(run.answers[0]["song"], songs[1]);
    EXPECT_TRUE(run.answers[1].contains("error")) << run.answers[1].dump();
}

// A first run copies the song onto the device; a later run finds it there. The seed alone decides
// a run: the first one starts when the later one does (within the start-up's own few frames of
// slack) and picks up the same diamonds, however long the copy and the decoding took.
TEST(Autoplay, AFirstRunFromAnEmptyDataFolderEndsAsALaterRunOfTheSameSeed) {
    const std::string data = FreshDataFolder();
    const std::vector<std::string> args = {"--headless", "--autoplay", "--song",
                                           "Veraduv Ovuru Zizeredav.mp3", "--seed", "2",
                                           "--endless", "0", "--data-dir", data};
    const nlohmann::json first = Summary(RunGame(args, ""));
    const nlohmann::json later = Summary(RunGame(args, ""));
    ASSERT_EQ(first.value("result", ""), "completed") << first.dump();
    ASSERT_EQ(later.value("result", ""), "completed") << later.dump();
    EXPECT_EQ(first["score"], later["score"]);
    EXPECT_EQ(first["diamonds"], later["diamonds"]);
    EXPECT_LT(std::abs(first.value("frames", 0) - later.value("frames", 0)), 600)
        << "the first run waited for its song on the game's clock: " << first.dump();
}
