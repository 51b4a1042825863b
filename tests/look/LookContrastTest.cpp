// Every theme's run in an offscreen window of a phone's shape (360 x 640), a bot playing it: before
// the tap, a few seconds in (the streak label showing) and later on (the sky changing). From each screenshot and
// the UI tree: the score and the streak label read against the pixels right around their glyphs
// at 4.5 : 1 or more, and the progress bar stands out from the sky beside it at 3 : 1 or more. The
// PNGs stay in the build folder (look-theme*.png) to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"
#include "tests/e2e/TestContent.h"
#include "tests/look/LookPicture.h"

namespace {

constexpr const char* kScore = "GameCanvas/TopBar/Score/ScoreWhite";
constexpr const char* kStreak = "GameCanvas/TopBar/Score/ScoreKet";
constexpr const char* kBar = "GameCanvas/RoadPercent";

class LookContrast : public testing::TestWithParam<int> {};


// The labels and the bar of one picture, taken after `wait` seconds more of the run.
struct Shot {
    size_t picture = 0;  // index of the screenshot's answer; the three queries follow it
    std::string file;
};

Shot AddShot(std::string& script, size_t& answers, const std::string& file, double wait) {
    script += "wait " + std::to_string(wait) + "\nscreenshot " + file + "\nquery " + kScore + "\nquery " +
              kStreak + "\nquery " + kBar + "\n";
    answers += 5;
    return {answers - 4, file};
}

void ExpectReadable(const GameRun& run, const Shot& shot, bool inRun) {
    SCOPED_TRACE(shot.file);
    ASSERT_GT(run.answers.size(), shot.picture + 3) << run.rawOutput.substr(0, 3000);
    ASSERT_TRUE(run.answers[shot.picture].value("ok", false)) << run.answers[shot.picture].dump();
    LookPicture picture = LookPicture::Load(shot.file);
    ASSERT_FALSE(picture.empty());
    int labels = 0;
    for (size_t q = shot.picture + 1; q <= shot.picture + 2; ++q) {
        const nlohmann::json& label = run.answers[q];
        if (!label.value("visible", false) || label.value("text", "").empty()) continue;
        ++labels;
        const double contrast =
            picture.TextContrast(picture.Box(label["rect"]), LookPicture::FromHex(label.value("color", "")));
        EXPECT_GE(contrast, 4.5) << label.value("path", "") << " \"" << label.value("text", "") << "\"";
    }
    EXPECT_GE(labels, inRun ? 2 : 1) << "the score, and in the run the streak label, show";
    const nlohmann::json& bar = run.answers[shot.picture + 3];
    ASSERT_TRUE(bar.value("visible", false)) << bar.dump();
    EXPECT_GE(picture.BarContrast(picture.Box(bar["rect"])), 3.0) << "the progress bar";
}

// A run started straight from the command line, the advert consent already answered.
GameRun RunTheme(int theme, bool bot, const std::string& script) {
    const std::string data = FreshDataFolder();
    std::ofstream(data + "/ads_consent.json") << R"({"consent":"given"})";
    std::vector<std::string> args = {"--drive", "--size", "360x640", "--seed", "3", "--data-dir", data,
                                     "--song", FirstOpenSongId(), "--theme", std::to_string(theme)};
    if (bot) args.push_back("--autoplay");
    setenv("LP_NUM_THREADS", "2", 1);  // the software renderer: a fair share of the machine's cores
    GameRun run = RunGame(args, script + "quit\n");
    unsetenv("LP_NUM_THREADS");
    return run;
}

}  // namespace

TEST_P(LookContrast, TheScoreAndStreakLabelReadAndTheProgressBarShows) {
    const int theme = GetParam();
    ASSERT_FALSE(FirstOpenSongId().empty());
    const std::string stem = std::string(VELMORA_BINARY_DIR) + "/look-theme" + std::to_string(theme) + "-";
    // Before the tap (nobody plays: the bot would tap at once).
    std::string script = "waitfor 10 GameCanvas/GameUI\n";
    size_t answers = 1;
    const Shot before = AddShot(script, answers, stem + "pretap.png", 0.6);
    ExpectReadable(RunTheme(theme, false, script), before, false);
    // A few seconds into the run, and later while the sky changes.
    script = "waitfor 10 GameCanvas/GameUI\ntutorial off\n";
    answers = 2;
    const Shot mid = AddShot(script, answers, stem + "mid.png", 5.5);
    const Shot late = AddShot(script, answers, stem + "late.png", 6);
    const GameRun run = RunTheme(theme, true, script);
    ExpectReadable(run, mid, true);
    ExpectReadable(run, late, true);
}

INSTANTIATE_TEST_SUITE_P(, LookContrast, testing::Range(0, 8),
                         [](const testing::TestParamInfo<int>& info) { return "Theme" + std::to_string(info.param); });
