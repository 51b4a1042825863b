// The app going to the background and coming back, driven through the real binary with the autoplay
// bot: a live run freezes with its music position kept and goes on after the countdown on return,
// however the wall clock moved meanwhile; the continue offer, the results and an advert on screen
// wait meanwhile and go on afterwards.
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
