// The ball and theme tabs through the real binary: the action button each ball needs, buying a ball
// selects it, the page reopens on the stored selection, the carousel's flick, snap back and
// overshoot, buying a theme with exactly its price, and the next run played with both choices.
#include <gtest/gtest.h>

#include <string>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

// The daily gift waiting on a first day opens by itself over the home screen; the back key closes it.
const char* kStart[] = {"sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5", "frames 3", "waitfor 10 HomeCanvas",
                        "frames 10", "click Accept", "frames 30", "back", "frames 30"};
const std::string kBalls = "HomeCanvas/Tabs/Balls/";
const std::string kThemes = "HomeCanvas/Tabs/Themes/";

// A data folder whose player has this balance and the default theme selected.
std::string Player(int diamonds) {
    const std::string data = FreshDataFolder();
    Script s;
    s("setpref intro int 0");
    s("setpref diamonds int " + std::to_string(diamonds));
    s("setpref selected_theme int 4");
    RunGame({"--headless", "--drive", "--data-dir", data}, s.text());
    return data;
}

Script Started() {
    Script s;
    for (const char* line : kStart) s(line);
    return s;
}

// A horizontal drag across the middle of the screen by `width` of it (negative: to the left), one
// move per frame.
void Drag(Script& s, double width, int moves) {
    s("down 0.5 0.55");
    for (int i = 1; i <= moves; ++i) s("move " + std::to_string(0.5 + width * i / moves) + " 0.55");
    s("up");
}

TEST(ShopPages, EachBallShowsItsActionABoughtBallIsSelectedAndThePageReopensOnTheSelection) {
    const std::string data = Player(60);
    Script s = Started();
    s("home 2");
    s("frames 30");
    s("click " + kBalls + "Balls/Ball3");
    const size_t video = s("balls");
    s("click " + kBalls + "Balls/Ball2");
    const size_t buy = s("balls");
    s("click " + kBalls + "BuyBtn");
    s("wait 0.6");  // the diamond bar books the change after its flash
    const size_t bought = s("balls");
    const size_t balance = s("prefs diamonds");
    s("click " + kBalls + "Balls/Ball5");
    s("home 0");
    s("frames 30");
    s("home 2");
    s("frames 30");
    const size_t reopened = s("balls");
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    EXPECT_EQ(At(run, video).value("button", ""), "video") << At(run, video).dump();
    EXPECT_EQ(At(run, video).value("preview", -1), 3);
    EXPECT_EQ(At(run, buy).value("button", ""), "buy");
    EXPECT_EQ(At(run, buy).value("price", ""), "50");
    EXPECT_EQ(At(run, bought).value("selected", -1), 2) << At(run, bought).dump();
    EXPECT_EQ(At(run, bought).value("owned", json::array()), json::array({0, 2}));
    EXPECT_EQ(At(run, balance).value("value", -1), 10);
    EXPECT_EQ(At(run, reopened).value("highlighted", -1), 2) << At(run, reopened).dump();
    EXPECT_EQ(At(run, reopened).value("preview", -1), 2);
}

TEST(ShopPages, TheCarouselFlicksOneCardSnapsBackOvershootsAtTheEndAndSellsAThemeForExactlyItsPrice) {
    const std::string data = Player(20);
    Script s = Started();
    s("home 1");
    s("frames 30");
    const size_t start = s("themes");
    Drag(s, -40.0 / 720, 11);  // 40 units in 0.2 s
    s("wait 1");
    const size_t flicked = s("themes");
    Drag(s, -40.0 / 720, 40);  // the same length, slowly
    s("wait 1");
    const size_t slow = s("themes");
    for (int i = 0; i < 6; ++i) {
        s("click " + kThemes + "NextBtn");
        s("wait 0.5");
    }
    const size_t last = s("themes");
    s("click " + kThemes + "NextBtn");
    s("frames 23");
    const size_t overshot = s("themes");
    s("wait 1.5");
    const size_t settled = s("themes");
    s("click " + kThemes + "Carousel/Strip/Theme7/BuyBtn");
    s("wait 0.6");  // the diamond bar books the change after its flash
    const size_t bought = s("themes");
    const size_t balance = s("prefs diamonds");
    s("home 0");
    s("frames 40");
    s("click HomeCanvas/Tabs/Home/SongCard/Play");
    const size_t game = s("waitfor 15 GameCanvas");
    const size_t scene = s("tree GameCanvas");
    GameRun run = RunGame({"--headless", "--drive", "--data-dir", data}, s.text());
    ASSERT_EQ(run.answers.size(), s.size() + 1) << run.rawOutput.substr(0, 3000);

    EXPECT_EQ(At(run, start).value("x", 1.0f), 0.0f) << At(run, start).dump().substr(0, 300);
    EXPECT_EQ(At(run, start).value("spacing", 0), 260);
    EXPECT_EQ(At(run, flicked).value("centred", -1), 1) << At(run, flicked).dump().substr(0, 300);
    EXPECT_NEAR(At(run, flicked).value("x", 0.0f), -260, 1);
    EXPECT_EQ(At(run, slow).value("centred", -1), 1) << "a slow drag snaps back";
    EXPECT_NEAR(At(run, slow).value("x", 0.0f), -260, 1);
    EXPECT_EQ(At(run, last).value("centred", -1), 7);
    EXPECT_LT(At(run, overshot).value("x", 0.0f), -1820 - 40) << "past the last card by about 65";
    EXPECT_NEAR(At(run, settled).value("x", 0.0f), -1820, 1);

    const json& card = At(run, bought)["cards"][7];
    EXPECT_EQ(card.value("theme", -1), 7);
    EXPECT_EQ(card.value("status", ""), "OPENED");
    EXPECT_TRUE(card.value("selected", false));
    EXPECT_EQ(At(run, bought).value("selected", -1), 7);
    EXPECT_EQ(At(run, balance).value("value", -1), 0);
    EXPECT_TRUE(At(run, game).value("ok", false)) << At(run, game).dump();
    EXPECT_EQ(At(run, scene).value("scene", ""), "Theme7") << "the next run is played in the chosen theme";
}

}  // namespace
