// The app going to the background and coming back, driven through the real binary with the autoplay
// bot: a live run freezes with its music position kept and goes on after the countdown on return,
// however the wall clock moved meanwhile; the continue offer, the results and an advert on screen
// wait meanwhile and go on afterwards. A finger held down as the app goes away is lifted then: the
// theme carousel settles on a card, the song list ends its drag, and the run's ball does not follow it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverScript.h"
#include "GameProcess.h"

namespace {

using nlohmann::json;

const std::string kSong = "Amber Skyline.mp3";  // open, 112 bpm
const std::string kOffer = "GameCanvas/ContinueUI";
const std::string kResults = "GameCanvas/GameCompletedUI";
const std::string kPause = "GameCanvas/PauseUI";

// Runs the script and checks that every command was answered and accepted.
GameRun Drive(const std::vector<std::string>& args, const Script& script) {
    GameRun run = RunGame(args, script.text());
    EXPECT_EQ(run.answers.size(), script.size() + 1) << run.rawOutput.substr(0, 2000);
    for (const json& answer : run.answers)
        EXPECT_EQ(answer.value("ok", false), true) << answer.dump().substr(0, 300);
    return run;
}

bool Active(const GameRun& run, size_t index) { return At(run, index).value("active", false); }

}  // namespace

TEST(AppPauseScenarios, ALiveRunStandsStillInTheBackgroundAndGoesOnFromItsMusicAfterTheCountdown) {
    Script s;
    s("play " + kSong + " 1");
    s("wait 3");
    const size_t before = s("run");
    const size_t ballBefore = s("query Ball");
    const size_t away = s("app pause");
    s("wait 2");
    s("clock advance -3600");  // the wall clock moves back, then forward, while the app is away
    s("wait 2");
    s("clock advance 7200");
    s("wait 1");
    const size_t ballAway = s("query Ball");
    const size_t frozen = s("run");
    const size_t overlay = s("query " + kPause);
    const size_t back = s("app resume");
    const size_t digits = s("query " + kPause + "/CountDownText");
    const size_t counting = s("run");
    s("wait 2.2");
    const size_t resumed = s("run");
    s("wait 2");
    const size_t later = s("run");
    GameRun run = Drive(AutoplayArgs(1000), s);

    ASSERT_EQ(At(run, before).value("status", ""), "LIVE") << At(run, before).dump();
    EXPECT_EQ(At(run, away)["paused"], true);
    EXPECT_EQ(At(run, ballAway)["position"], At(run, ballBefore)["position"]) << "the run has not moved";
    EXPECT_EQ(Number(run, frozen, "timeScale"), 0.0);
    EXPECT_EQ(Number(run, frozen, "score"), Number(run, before, "score"));
    EXPECT_EQ(At(run, frozen)["musicPlaying"], false);
    EXPECT_NEAR(Number(run, frozen, "pauseTime"), Number(run, before, "musicTime"), 1e-3)
        << "the music position is kept";
    EXPECT_TRUE(Active(run, overlay));

    EXPECT_EQ(At(run, back)["paused"], false);
    EXPECT_TRUE(Active(run, digits));
    EXPECT_EQ(At(run, digits)["text"], "2");
    EXPECT_EQ(Number(run, counting, "timeScale"), 0.0) << "the countdown runs first";
    EXPECT_EQ(Number(run, resumed, "timeScale"), 1.0);
    EXPECT_EQ(At(run, resumed)["musicPlaying"], true);
    EXPECT_EQ(At(run, resumed)["status"], "LIVE");
    const double kept = Number(run, frozen, "pauseTime");
    EXPECT_GE(Number(run, resumed, "musicTime"), kept);
    EXPECT_LE(Number(run, resumed, "musicTime"), kept + 0.3) << "from where it stopped, about 0.2 s ago";
    EXPECT_EQ(At(run, later)["status"], "LIVE") << At(run, later).dump();
    EXPECT_GT(Number(run, later, "score"), Number(run, resumed, "score")) << "the landings go on";
}

TEST(AppPauseScenarios, TheContinueOfferAndTheResultsWaitInTheBackgroundAndGoOnOnReturn) {
    Script s;
    s("play " + kSong + " 1");
    s("waitfor 30 " + kOffer);
    const size_t digitsBefore = s("query " + kOffer + "/Window/CountDown/CountDownText");
    s("app pause");
    s("wait 6");
    const size_t offerAway = s("query " + kOffer);
    const size_t digitsAway = s("query " + kOffer + "/Window/CountDown/CountDownText");
    const size_t pauseAway = s("query " + kPause);
    s("app resume");
    s("waitfor 5 " + kResults);
    const size_t offerGone = s("query " + kOffer);
    s("app pause");
    s("wait 1");
    s("app resume");
    s("frames 2");
    const size_t afterResults = s("run");
    const size_t results = s("query " + kResults);
    const size_t pauseAfter = s("query " + kPause);
    GameRun run = Drive(AutoplayArgs(12), s);

    EXPECT_TRUE(Active(run, offerAway)) << "the offer did not run out unseen";
    EXPECT_EQ(At(run, digitsAway)["text"], At(run, digitsBefore)["text"]);
    EXPECT_FALSE(Active(run, pauseAway)) << "no pause overlay outside a live run";
    EXPECT_FALSE(Active(run, offerGone)) << "the countdown ran out after the return";
    EXPECT_EQ(Number(run, afterResults, "timeScale"), 1.0);
    EXPECT_EQ(At(run, afterResults)["status"], "DIE");
    EXPECT_TRUE(Active(run, results));
    EXPECT_FALSE(Active(run, pauseAfter));
}

TEST(AppPauseScenarios, AnAdvertOnScreenWaitsInTheBackgroundAndItsRewardIsEarnedOnlyByWatchingOnReturn) {
    Script s;
    s("play " + kSong + " 1");
    s("waitfor 30 " + kOffer);
    s("click " + kOffer + "/Window/Offers/ContinueVideo");
    s("frames 2");
    const size_t before = s("ads state");
    s("app pause");
    s("wait 10");
    const size_t away = s("ads state");
    s("app resume");
    s("frames 2");
    const size_t back = s("ads state");
    s("wait 6");
    const size_t watched = s("ads state");
    GameRun run = Drive(AutoplayArgs(12), s);

    ASSERT_EQ(At(run, before)["kind"], "rewarded") << At(run, before).dump();
    const double left = Number(run, before, "remaining");
    EXPECT_GT(left, 1.0);
    EXPECT_EQ(At(run, away)["showing"], true);
    EXPECT_NEAR(Number(run, away, "remaining"), left, 0.05) << "the video stood still while the app was away";
    EXPECT_NEAR(Number(run, back, "remaining"), left - 2.0 / 60, 0.05) << At(run, back).dump();
    EXPECT_EQ(Number(run, watched, "remaining"), 0.0) << "watched to its end after the return";
}

namespace {

// A later start (the intro seen) at the home screen, the waiting daily gift closed with the key.
void StartAtHome(Script& s) {
    for (const char* line : {"setpref intro int 0", "sleep 0.5", "wait 3.5", "catalogue", "sleep 0.5", "frames 3",
                             "waitfor 10 HomeCanvas", "frames 10", "click Accept", "frames 30", "back", "frames 30"})
        s(line);
}

// Down at (x, y) and a move per frame along y, or along x, by `by` of the screen in `moves` steps.
void Hold(Script& s, double x, double y, double by, bool vertical, int moves) {
    s("down " + std::to_string(x) + " " + std::to_string(y));
    for (int i = 1; i <= moves; ++i) {
        const double step = by * i / moves;
        s("move " + std::to_string(vertical ? x : x + step) + " " + std::to_string(vertical ? y + step : y));
    }
}

}  // namespace

TEST(AppPauseScenarios, AFingerHeldOnTheCarouselOrTheSongListWhenTheAppGoesAwayEndsItsDrag) {
    Script s;
    StartAtHome(s);
    Hold(s, 0.5, 0.2, 0.15, true, 5);  // up the song list
    const size_t listHeld = s("songs");
    s("app pause");
    const size_t listAway = s("songs");
    s("app resume");
    s("wait 3");  // the list's glide dies out
    const size_t listBack = s("songs");
    s("move 0.5 0.6");  // the finger that was held moves on
    s("frames 3");
    s("up");
    s("frames 3");
    const size_t listMoved = s("songs");

    s("home 1");
    s("frames 30");
    Hold(s, 0.5, 0.55, -0.08, false, 5);  // the carousel to the left, about 58 units
    const size_t held = s("themes");
    s("app pause");
    const size_t away = s("themes");
    s("app resume");
    s("wait 1");
    const size_t back = s("themes");
    s("move 0.05 0.55");
    s("frames 3");
    s("up");
    s("wait 1");
    const size_t moved = s("themes");
    GameRun run = Drive({"--headless", "--drive"}, s);

    EXPECT_TRUE(At(run, listHeld).value("dragging", false)) << At(run, listHeld).dump().substr(0, 300);
    EXPECT_FALSE(At(run, listAway).value("dragging", true)) << "the drag ended with the touch";
    EXPECT_FALSE(At(run, listBack).value("dragging", true));
    EXPECT_NEAR(At(run, listMoved).value("scroll", -100.0), At(run, listBack).value("scroll", 100.0), 2)
        << "the list no longer follows the old finger, which moved by 240 pixels";

    EXPECT_TRUE(At(run, held).value("dragging", false)) << At(run, held).dump().substr(0, 300);
    EXPECT_NE(At(run, held).value("x", 0.0), 0.0);
    EXPECT_FALSE(At(run, away).value("dragging", true)) << "the drag ended with the touch";
    const json& settled = At(run, back);
    EXPECT_FALSE(settled.value("dragging", true));
    EXPECT_NEAR(settled.value("x", 1.0), -settled.value("spacing", 0.0) * settled.value("centred", -1), 1)
        << "settled on a card: " << settled.dump().substr(0, 300);
    EXPECT_EQ(At(run, moved).value("x", 1.0), settled.value("x", 2.0)) << "the old finger no longer drags it";
    EXPECT_EQ(At(run, moved).value("selected", -1), settled.value("selected", -2)) << "nothing was clicked";
}

TEST(AppPauseScenarios, AFingerHeldInARunWhenTheAppGoesAwayNoLongerSteersAfterTheReturn) {
    Script s;
    s("play " + kSong + " 1");
    s("wait 1");
    s("down 0.5 0.3");  // the run starts, and the finger stays down to steer
    s("frames 5");
    s("app pause");
    s("app resume");
    s("move 0.9 0.3");  // during the countdown: far to the right
    const size_t before = s("query Ball");
    s("wait 2.3");  // the countdown, then the rest of the first hop
    const size_t live = s("run");
    const size_t after = s("query Ball");
    GameRun run = Drive({"--headless", "--drive", "--seed", "7"}, s);

    ASSERT_EQ(At(run, live).value("status", ""), "LIVE") << At(run, live).dump();
    EXPECT_EQ(Number(run, live, "timeScale"), 1.0) << "the countdown is over";
    const json& from = At(run, before)["position"];
    const json& to = At(run, after)["position"];
    ASSERT_TRUE(from.is_array() && to.is_array()) << At(run, before).dump();
    EXPECT_NEAR(to[0].get<double>(), from[0].get<double>(), 0.01) << "the ball kept its line";
}
