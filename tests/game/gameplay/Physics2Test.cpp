#include <cmath>
#include <vector>

#include "tests/game/gameplay/GameplayFixture.h"

namespace {

class BeatClock : public GameplayTest {
  protected:
    void SetUp() override {
        GameplayTest::SetUp();
        BuildScene();  // 120 bpm: a beat of 0.5 s
        ph->SetEnabled(true);
    }
    // Moves the engine's clock on without running a frame (no physics, no contacts).
    static void Advance(double seconds) {
        while (seconds > 1e-12) {
            const double step = std::min(seconds, 0.25);
            engine::Time::BeginFrame(step);
            seconds -= step;
        }
    }
};

TEST_F(BeatClock, TheFirstHopLastsTheBeatLessTheTimeSinceTheClockStarted) {
    Advance(0.03125);  // a frame or two between the tap and the launch
    ASSERT_TRUE(ph->Jump());
    const double left = 0.5 - 0.03125;
    EXPECT_NEAR(engine::Physics::gravity().y, -8 * 5 / (left * left), 1e-3);
    EXPECT_NEAR(ph->rb->velocity.y, 4 * 5 / left, 1e-4);
    EXPECT_NEAR(ph->trustTime, 0.5, 1e-9);
}

TEST_F(BeatClock, ALandingMoreThanAFifthOfABeatOffIsRefusedAndTheScheduleKept) {
    struct Case {
        double beatsLate;  // negative: early
        bool accepted;
        const char* log;
    };
    const Case cases[] = {
        {-0.25, false, "(num2 > jumpTimeNow * 1.2f)"},
        {-0.15, true, nullptr},
        {0.0, true, nullptr},
        {0.15, true, nullptr},
        {0.25, false, "(num2 < jumpTimeNow * 0.8f)"},  // T = 0.75 of a beat
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beatsLate);
        ph->SetEnabled(false);
        ph->SetEnabled(true);
        engine::Log::ClearRecent();
        ASSERT_TRUE(ph->Jump());
        Advance(0.5 * (1 + c.beatsLate));
        const float speedBefore = ph->rb->velocity.y = -3;
        EXPECT_EQ(ph->Jump(), c.accepted);
        if (c.accepted) {
            const double left = 0.5 * (1 - c.beatsLate);
            EXPECT_NEAR(ph->trustTime, 1.0, 1e-9);
            EXPECT_NEAR(ph->rb->velocity.y, 4 * 5 / left, 1e-3);
        } else {
            EXPECT_NEAR(ph->trustTime, 0.5, 1e-9);       // the refused hop left the schedule as it was
            EXPECT_EQ(ph->rb->velocity.y, speedBefore);  // no new upward speed: the ball falls
            EXPECT_EQ(LogLinesContaining(c.log), 1);
        }
    }
}

TEST_F(BeatClock, AFasterGameShortensEveryHopAndSpeedsTheBallUp) {
    ph->UpdateTimeScale(1.1f);
    EXPECT_NEAR(ph->GetJumpTime(), 0.5 / 1.1, 1e-6);
    EXPECT_NEAR(ph->forwardSpeed, 9 * 1.1 / 0.5, 1e-4);
    EXPECT_NEAR(music->source()->tempo(), 1.1, 1e-6);
}

TEST_F(BeatClock, ASpeedChangeSeenAFrameAfterTheLandingWasDueStillBringsTheMusicOnTheNextBeat) {
    // The landings are handled inside frames, where contacts are, and the music follows the frames.
    std::vector<float> heard;  // the music position the game reads, by frame
    int frame = 0;
    engine::FrameLoop::AddHook(engine::FramePhase::Physics, "landings", [&] {
        ++frame;
        heard.push_back(music->GetPosition());
        if (frame == 1) {
            EXPECT_TRUE(ph->Jump());  // due at the clock's start + 0.5 s: frame 30
        } else if (frame == 31) {     // that landing, seen one frame late
            ph->speedUpTime = 1000;   // a music time before it: the full step, to 1.2
            EXPECT_TRUE(ph->Jump());  // the next one due 0.5 / 1.2 s later: frame 55
            EXPECT_FLOAT_EQ(ph->timeScale, 1.2f);
        } else if (frame == 55) {
            EXPECT_TRUE(ph->Jump());  // on time for once
        }
    });
    music->SetPosition(10, false);
    music->PlayMusic();
    Frames(56);
    engine::FrameLoop::RemoveHook("landings");
    EXPECT_NEAR(heard[54] - heard[29], 0.5, 1e-4) << "one beat of music between the two due landings";
    EXPECT_NEAR(music->source()->tempo(), 1.2, 1e-5) << "an on-time landing gives the music the game's speed";
}

TEST_F(BeatClock, WithoutASpeedUpTheSpeedNeverChanges) {
    RemoteVariables::UpSpeedMax = 1;
    ph->speedUpTime = 3;
    EXPECT_FLOAT_EQ(ph->GetTimeScale(), 1.0f);
}

TEST_F(BeatClock, TheSongsEndStartsTheEndlessPartOnlyAfterMoreLandingsThanTiles) {
    ASSERT_FALSE(music->IsPlaying());
    controller->score = 5;  // Block_Total
    Advance(0.0);
    EXPECT_TRUE(ph->Jump());
    EXPECT_EQ(ph->endlessMode, 0);

    controller->score = 6;
    ph->timeScale = 1.1f;
    ph->speedUpTime = 4;
    Advance(0.5 / 1.1);
    EXPECT_TRUE(ph->Jump());
    EXPECT_EQ(ph->endlessMode, 1);
    EXPECT_TRUE(music->IsPlaying()) << "the song starts again from its run offset";
    EXPECT_FLOAT_EQ(ph->timeScaleRoot, 1.1f) << "the next speed-up goes on from the speed reached";
    EXPECT_EQ(ph->speedUpTime, 0);
    EXPECT_NEAR(ph->trustTime, ph->GetJumpTime(), 1e-6) << "the beat clock restarted with this hop";
}

TEST_F(BeatClock, AMusicTimeBeforeTheSpeedUpGivesTheFullStep) {
    ph->timeScaleRoot = 1.1f;
    ph->speedUpTime = 5;  // the song restarted: music time 0 is before it
    EXPECT_FLOAT_EQ(ph->GetTimeScale(), 1.3f);
    EXPECT_EQ(LogLinesContaining("time= 1.3"), 1);
    ph->speedUpTime = 0.0001f;
    music->SetPosition(30.0001f, false);
    music->PlayMusic();
    EXPECT_NEAR(ph->GetTimeScale(), 1.1f + 30.0f / 60 * 0.2f, 1e-3);
}

}  // namespace
