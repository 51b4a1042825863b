#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OutputClock.h"
#include "tests/engine/audio/Mp3Fixture.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kBuffer = 512;

struct Spread {
    double mean = 0, deviation = 0;
};
Spread SpreadOf(const std::vector<double>& v) {
    Spread s;
    for (double x : v) s.mean += x;
    s.mean /= static_cast<double>(v.size());
    for (double x : v) s.deviation += (x - s.mean) * (x - s.mean);
    s.deviation = std::sqrt(s.deviation / static_cast<double>(v.size()));
    return s;
}

// A device on a simulated steady clock: it asks for a buffer every kBuffer frames of real output,
// each call late by a random jitter, and in bursts when `pairs` (two calls back to back, as some
// sound servers do). The game reads the clock at 60 fps in between.
struct ClockRun {
    double jitterSeconds;
    bool pairs;
    std::vector<double> steps;  // per game frame, in seconds of output
    double worstLag = 0;        // most the reading differed from the true frame being heard (frames)
    bool backwards = false;
};

void Simulate(ClockRun& run) {
    OutputClock clock(kRate);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(0, run.jitterSeconds);
    const double period = static_cast<double>(kBuffer) / kRate;
    int64_t mixed = 0;
    int call = 0;
    double nextCall = 0, nextFrame = 0.5, last = -1;
    while (nextFrame < 20.0) {
        if (nextCall <= nextFrame) {
            // Call k asks for the buffer that starts playing at (k + 1) periods: the one before plays.
            const int slot = run.pairs ? (call / 2) * 2 + 1 : call;
            const double due = slot * period + jitter(rng);
            clock.Report(due, std::max<int64_t>(mixed - kBuffer, 0));
            mixed += kBuffer;
            ++call;
            const int nextSlot = run.pairs ? (call / 2) * 2 + 1 : call;
            nextCall = run.pairs && call % 2 == 1 ? due : nextSlot * period;
            continue;
        }
        const double heard = clock.Heard(nextFrame, mixed);
        const double truth = std::max(0.0, (nextFrame - period) * kRate);
        if (nextFrame > 1.0) {
            run.worstLag = std::max(run.worstLag, std::abs(heard - truth));
            run.steps.push_back((heard - last) / kRate);
        }
        if (heard < last) run.backwards = true;
        last = heard;
        nextFrame += 1.0 / 60;
    }
}

TEST(MusicClock, ReadsTheHeardFrameWithEvenStepsWhateverTheCallbacksJitter) {
    struct Case {
        const char* what;
        double jitterSeconds;
        bool pairs;
    };
    for (const Case c : {Case{"punctual callbacks", 0, false}, Case{"callbacks up to 4 ms late", 0.004, false},
                         Case{"callbacks in pairs, up to 2 ms late", 0.002, true}}) {
        SCOPED_TRACE(c.what);
        ClockRun run{c.jitterSeconds, c.pairs, {}};
        Simulate(run);
        EXPECT_FALSE(run.backwards);
        const Spread s = SpreadOf(run.steps);
        EXPECT_NEAR(s.mean, 1.0 / 60, 1e-5);
        EXPECT_LT(s.deviation, 0.0005);  // under half a millisecond per frame
        EXPECT_LT(run.worstLag, kBuffer);
    }
}

TEST(MusicClock, NeverPassesWhatWasMixedNorStepsBackWhenTheDeviceStallsOrResyncs) {
    OutputClock clock(kRate);
    clock.Report(0.0, 0);
    EXPECT_DOUBLE_EQ(clock.Heard(0.01, 1024), 441);
    // No callback for a second: the reading stops at the output mixed so far.
    EXPECT_DOUBLE_EQ(clock.Heard(1.0, 1024), 1024);
    // The device comes back having played less than the reading: the reading holds, then moves on.
    clock.Report(1.0, 512);
    EXPECT_DOUBLE_EQ(clock.Heard(1.001, 4096), 1024);
    EXPECT_NEAR(clock.Heard(1.02, 4096), 512 + 0.02 * kRate, 1e-6);
    // A device that reports far ahead (it was suspended) is followed at once.
    clock.Report(2.0, 80000);
    EXPECT_DOUBLE_EQ(clock.Heard(2.0, 100000), 80000);
}

// The null device holding a sound card's worth of output: the mixer runs ahead of it, positions
// follow what has been played.
class QueuedOutput : public ::testing::Test {
  protected:
    static constexpr int kQueue = 2048;
    void SetUp() override {
        device.Open(mixer);
        channel = mixer.CreateChannel();
    }
    double Time() const { return mixer.Time(channel); }
    static std::shared_ptr<AudioClip> Tone(double seconds) {
        return AudioClip::FromPcm("tone", test::Sine(440, seconds, kRate, 2), kRate, 2);
    }

    Mixer mixer;
    NullAudioDevice device{kQueue};
    ChannelId channel = 0;
};

TEST_F(QueuedOutput, APositionIsWhatHasBeenPlayedNotWhatHasBeenMixed) {
    mixer.Play(channel, Tone(10), 1.0);
    EXPECT_DOUBLE_EQ(Time(), 1.0);  // nothing of it heard yet
    device.AdvanceFrames(kQueue);   // the queue ahead of it plays out first
    EXPECT_DOUBLE_EQ(Time(), 1.0);
    device.AdvanceFrames(4410);
    EXPECT_EQ(mixer.framesMixed() - device.framesPlayed(), kQueue);
    EXPECT_NEAR(Time(), 1.1, 1e-9);
    EXPECT_DOUBLE_EQ(device.latencySeconds(), static_cast<double>(kQueue) / kRate);
}

TEST_F(QueuedOutput, ASeekReadsItsTargetUntilTheQueuedOldOutputHasPlayed) {
    mixer.Play(channel, Tone(10), 0.0);
    device.AdvanceFrames(kQueue + 44100);
    EXPECT_NEAR(Time(), 1.0, 1e-9);
    mixer.Seek(channel, 5.0);
    device.AdvanceFrames(kQueue / 2);
    EXPECT_DOUBLE_EQ(Time(), 5.0);
    device.AdvanceFrames(kQueue / 2 + 441);
    EXPECT_NEAR(Time(), 5.01, 1e-9);
}

TEST_F(QueuedOutput, APausedVoiceIsHeardUpToWhereItPausedThenHolds) {
    mixer.Play(channel, Tone(10), 0.0);
    device.AdvanceFrames(kQueue + 44100);
    mixer.SetPaused(channel, true);
    const double pausedAt = (44100.0 + kQueue) / kRate;
    device.AdvanceFrames(kQueue / 2);
    EXPECT_NEAR(Time(), pausedAt - 0.5 * kQueue / kRate, 1e-9);
    device.AdvanceFrames(10 * kQueue);
    EXPECT_NEAR(Time(), pausedAt, 1e-9);
    mixer.SetPaused(channel, false);
    device.AdvanceFrames(kQueue + 441);
    EXPECT_NEAR(Time(), pausedAt + 0.01, 1e-9);
}

TEST_F(QueuedOutput, ALoopingVoiceIsHeardWrappingRoundItsEnd) {
    mixer.SetLoop(channel, true);
    mixer.Play(channel, Tone(1), 0.9);
    device.AdvanceFrames(kQueue + 3969);
    EXPECT_NEAR(Time(), 0.99, 1e-9);  // the end not yet heard, though mixed past it
    device.AdvanceFrames(2646);
    EXPECT_NEAR(Time(), 0.05, 1e-9);
}

}  // namespace
}  // namespace engine
