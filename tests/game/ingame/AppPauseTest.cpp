// The app going to the background and coming back: a live run freezes under the pause overlay with
// its music position kept and resumes after the countdown on return; a pause the player made stays;
// the fall, the continue offer and the results wait; play and foreground time are measured on the
// engine's steady clock, so the time away is no play time and moving the wall clock changes neither.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "tests/game/ingame/InGameFixture.h"

namespace {

class AppPause : public InGameTest {
  protected:
    void SetUp() override {
        InGameTest::SetUp();
        engine::DateTime::SetClock([this] { return now; });
    }
    void TearDown() override {
        engine::DateTime::ResetClock();
        InGameTest::TearDown();
    }
    static void Away() { engine::World::BroadcastApplicationPause(true); }
    static void Back() { engine::World::BroadcastApplicationPause(false); }

    engine::DateTime now{2026, 12, 30, 10, 0, 0};
};

}  // namespace

// What the live run was doing when the app went away.
enum class Before { Running, CountingDown, PausedByThePlayer };

class AppPauseOfALiveRun : public AppPause, public ::testing::WithParamInterface<Before> {};

TEST_P(AppPauseOfALiveRun, FreezesItInTheBackgroundAndResumesAfterTheCountdownUnlessThePlayerHadPausedIt) {
    const Before before = GetParam();
    if (before == Before::Running) {
        Tap();
        Frames(30);
        ASSERT_TRUE(music->IsPlaying());
    } else {
        PauseTheTutorialRun();
        Frames(40);
        if (before == Before::CountingDown) {
            pause->countDownButton->Press();
            Frames(70);  // "1" showing: the countdown would end in the background
        }
    }
    const float musicAt = music->GetPosition();
    const engine::Vec3 ballAt = ball->transform().position();
    Away();
    Frames(300);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(pause->gameObject()->activeSelf());
    EXPECT_TRUE(pause->pauseText->activeSelf()) << "the paused message, no countdown";
    EXPECT_FALSE(pause->countingDown());
    EXPECT_EQ(ball->transform().position(), ballAt) << "the run has not moved";
    EXPECT_FALSE(music->IsPlaying());
    if (before == Before::Running) {
        EXPECT_NEAR(controller->pauseTime, musicAt, 1e-3f);
    }
    const float kept = controller->pauseTime;

    Back();
    if (before == Before::PausedByThePlayer) {
        Frames(300);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the player's pause waits for the player";
        EXPECT_FALSE(pause->countingDown());
        engine::Input::QueuePointerDown({100, 300});
        Frames(1);
    } else {
        EXPECT_TRUE(pause->countingDown());
        EXPECT_EQ(pause->countDownText->text, "2");
        ASSERT_TRUE(FramesUntil([] { return engine::Time::timeScale() == 1.0f; }, 200));
    }
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_NEAR(music->GetPosition(), kept, 0.05f) << "the music goes on from where it stopped";
    EXPECT_EQ(controller->game, GameStatus::LIVE);
    Frames(10);
    EXPECT_NE(ball->transform().position(), ballAt) << "the run goes on";
}

INSTANTIATE_TEST_SUITE_P(States, AppPauseOfALiveRun,
                         ::testing::Values(Before::Running, Before::CountingDown, Before::PausedByThePlayer),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                                 case Before::Running:
                                     return "Running";
                                 case Before::CountingDown:
                                     return "CountingDown";
                                 case Before::PausedByThePlayer:
                                     return "PausedByThePlayer";
                             }
                             return "";
                         });

TEST_F(AppPause, TheContinueOfferAndTheResultsWaitInTheBackgroundAndGoOnOnReturn) {
    FallWith(20);
    ASSERT_TRUE(offer->gameObject()->activeSelf());
    const std::string digit = offer->countDownText->text;
    Away();
    Frames(600);
    EXPECT_TRUE(offer->gameObject()->activeSelf()) << "the offer did not run out unseen";
    EXPECT_EQ(offer->countDownText->text, digit);
    EXPECT_FALSE(pause->gameObject()->activeSelf()) << "no pause outside a live run";
    Back();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return results->gameObject()->activeSelf(); }, 300));

    Away();
    Frames(60);
    Back();
    Frames(5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(results->gameObject()->activeSelf());
    EXPECT_FALSE(pause->gameObject()->activeSelf());
}

// How far the wall clock jumps, once during play and once while the app is away (an hour forward
// also starts a new session).
class AppPauseClock : public AppPause, public ::testing::WithParamInterface<double> {};

TEST_P(AppPauseClock, PlayAndForegroundTimeFollowTheSteadyClockWhicheverWayTheWallClockMoves) {
    const double startedBefore = engine::Time::unscaledTime();
    Tap();
    const double started = engine::Time::unscaledTime();
    Frames(30);
    now = now.AddSeconds(GetParam());  // while playing
    Frames(30);
    Away();
    EXPECT_GE(settings->sessionDuration, 0.0f);
    EXPECT_LE(settings->sessionDuration, engine::Time::unscaledTime() + 1e-3);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(CONFIG_STRING::Session_Duration, -1), settings->sessionDuration);
    const double away = engine::Time::unscaledTime();
    Frames(60);
    now = now.AddSeconds(GetParam());
    Back();
    const double awaySeconds = engine::Time::unscaledTime() - away;
    ASSERT_TRUE(FramesUntil([] { return engine::Time::timeScale() == 1.0f; }, 200));
    EXPECT_EQ(controller->game, GameStatus::LIVE);
    ASSERT_TRUE(FramesUntil([&] { return controller->game == GameStatus::DIE; }));
    const double fell = engine::Time::unscaledTime() - awaySeconds;
    ASSERT_TRUE(FramesUntil(
        [&] { return offer->gameObject()->activeSelf() || results->gameObject()->activeSelf(); }, 300));
    const double stopped = engine::Time::unscaledTime() - awaySeconds;  // the play time is booked by now
    EXPECT_GE(settings->playDuration, fell - started - 1e-3);
    EXPECT_LE(settings->playDuration, stopped - startedBefore + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Jumps, AppPauseClock, ::testing::Values(-3600.0, 3600.0), [](const auto& info) {
    return std::string(info.param < 0 ? "AnHourBack" : "AnHourForward");
});
