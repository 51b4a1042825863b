/*
 * Checks positions, pitch, looping, one-shots and loudness along three routes. The fixture's tests
 * start Audio on the null device, advance it by calling EndFrame with chosen frame lengths, and
 * read the result back through AudioSource as a position or a spectrum. Time there is simulated,
 * so most positions can be compared exactly or within a tiny rounding error. The mixer tests
 * bypass Audio and the sources: they pull blocks from a Mixer of their own and inspect the
 * samples. The last test runs an SDL device on the real clock, so it checks only order and sign.
 * Audio is static state shared by the sources, which is why Init and Shutdown enclose each use.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/FrequencySpectrum.h"
#include "tests/engine/audio/Mp3Fixture.h"

namespace engine {
namespace {

// At 44100 Hz this is 735 samples, a whole number, so the tests that step by it can expect
// positions without a rounding remainder.
constexpr double kFrame = 1.0 / 60.0;

// Every test runs headless: the null device consumes one frame of samples per EndFrame.
class HeadlessAudio : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs against an
    // uninitialised Audio.
    void SetUp() override { ASSERT_TRUE(Audio::Init(AudioDeviceKind::Null)); }
    void TearDown() override { Audio::Shutdown(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Audio::EndFrame(kFrame);
    }
    static std::shared_ptr<AudioClip> Tone(double seconds, double hz = 440, int rate = 44100,
                                           int channels = 2) {
        // The same rate and channel count go to the generator and to the clip; if they differed,
        // both length and pitch would be off. The amplitude stays at Sine's default of 0.5, which
        // the spectrum test relies on.
        return AudioClip::FromPcm("tone", test::Sine(hz, seconds, rate, channels), rate, channels);
    }
    // Index of the loudest band; the lowest one wins a tie, and an empty vector gives 0.
    static int PeakBand(const std::vector<float>& bands) {
        return static_cast<int>(std::max_element(bands.begin(), bands.end()) - bands.begin());
    }
};

TEST_F(HeadlessAudio, PositionAfterNFramesIsExactlyNSixtiethsOfASecond) {
    AudioSource source;
    source.SetClip(Tone(30));
    source.Play();
    // 1200 frames are 20 s, well inside the 30 s clip, so the end is never reached. Comparing with
    // n / 60.0 rather than a running sum exposes drift in the source instead of adding the test's
    // own.
    for (int n = 1; n <= 1200; ++n) {
        Audio::EndFrame(kFrame);
        ASSERT_DOUBLE_EQ(source.time(), n / 60.0) << "frame " << n;
    }
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(HeadlessAudio, UnevenFrameTimesStillAddUpToTheElapsedTime) {
    AudioSource source;
    source.SetClip(Tone(30));
    source.Play();
    double elapsed = 0;
    // These lengths are mostly not whole numbers of samples: 0.013 s is 573.3. The remainder has
    // to carry over to later frames, since dropping it each time would soon exceed the tolerance
    // of one sample.
    for (double dt : {0.013, 0.021, 0.0166, 0.0172, 0.05, 0.0011}) {
        Audio::EndFrame(dt);
        elapsed += dt;
        EXPECT_NEAR(source.time(), elapsed, 1.0 / 44100);
    }
}

TEST_F(HeadlessAudio, ATimeSetBeforePlayIsWherePlayStarts) {
    struct Case {
        const char* what;
        std::function<void(AudioSource&, const std::shared_ptr<AudioClip>&)> prepare;
    };
    // Each case reaches 2.5 s by another order of calls, and none may lose it. The last two show
    // that Stop returns to the time that was set, not to zero.
    const Case cases[] = {
        {"seek on a stopped source",
         [](AudioSource& s, auto& clip) {
             s.SetClip(clip);
             s.SetTime(2.5);
         }},
        {"seek before the clip is set",
         [](AudioSource& s, auto& clip) {
             s.SetTime(2.5);
             s.SetClip(clip);
         }},
        {"seek, then stop and play again (the music player's restart)",
         [](AudioSource& s, auto& clip) {
             s.SetClip(clip);
             s.SetTime(2.5);
             s.Stop();
         }},
        {"faded out (paused at 0), then seek and stop",
         [](AudioSource& s, auto& clip) {
             s.SetClip(clip);
             s.Play();
             // Half a second of real playback, so the source has a position of its own that the
             // later seeks must replace.
             Frames(30);
             s.Pause();
             s.SetTime(0);
             s.SetTime(2.5);
             s.Stop();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource source;
        auto clip = Tone(10);
        c.prepare(source, clip);
        EXPECT_DOUBLE_EQ(source.time(), 2.5);
        // Play must not move the position by itself; the 60 frames after it add exactly one
        // second, giving 3.5.
        source.Play();
        EXPECT_DOUBLE_EQ(source.time(), 2.5);
        Frames(60);
        EXPECT_DOUBLE_EQ(source.time(), 3.5);
    }
}

TEST_F(HeadlessAudio, PlayWithoutASetTimeStartsAtZeroAndStopRewinds) {
    AudioSource source;
    source.SetClip(Tone(10));
    source.Play();
    Frames(90);
    // No time was ever set here, so Stop goes back to 0 from 1.5 s, and the next Play starts
    // there: 30 frames read 0.5.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    source.Play();
    Frames(30);
    EXPECT_DOUBLE_EQ(source.time(), 0.5);
}

TEST_F(HeadlessAudio, PauseHoldsThePositionAndUnPauseCarriesOn) {
    AudioSource source;
    source.SetClip(Tone(10));
    source.Play();
    Frames(60);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Two seconds pass while paused and must not count, neither now nor after UnPause: 60 + 30
    // played frames make 1.5 s.
    Frames(120);
    EXPECT_DOUBLE_EQ(source.time(), 1.0);
    source.UnPause();
    Frames(30);
    EXPECT_DOUBLE_EQ(source.time(), 1.5);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(HeadlessAudio, SeekingWhilePlayingMovesThePositionAtOnce) {
    AudioSource source;
    source.SetClip(Tone(10));
    source.Play();
    Frames(60);
    source.SetTime(7.0);
    // Read before any frame has run: the new time must show at once, not after the next EndFrame.
    EXPECT_DOUBLE_EQ(source.time(), 7.0);
    Frames(30);
    EXPECT_DOUBLE_EQ(source.time(), 7.5);
    source.SetTime(0.25);  // backwards on purpose: a seek is allowed to go back
    EXPECT_DOUBLE_EQ(source.time(), 0.25);
}

TEST_F(HeadlessAudio, AClipEndsUnlessItLoops) {
    AudioSource once, looping;
    once.SetClip(Tone(1));
    looping.SetClip(Tone(1));
    looping.SetLoop(true);
    once.Play();
    looping.Play();
    for (int n = 1; n <= 90; ++n) {  // read every frame: the wrap must not look like time running back
        Frames(1);
        // At n = 60 the expected value is 0, not 1: the end of the clip already counts as its
        // start. Frame 90 gives 0.5.
        ASSERT_NEAR(looping.time(), std::fmod(n / 60.0, 1.0), 1e-9) << "frame " << n;
    }
    EXPECT_FALSE(once.isPlaying());
    // A clip that ran out reads 0 again rather than its length.
    EXPECT_DOUBLE_EQ(once.time(), 0.0);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_NEAR(looping.time(), 0.5, 1e-9);
}

TEST_F(HeadlessAudio, TempoChangesHowFastThePositionAdvancesButNotThePitch) {
    for (double tempo : {1.2, 0.8}) {
        SCOPED_TRACE(tempo);
        AudioSource source;
        source.SetClip(Tone(20, 3000));
        source.SetTempo(tempo);
        source.SetTime(1.0);
        source.Play();
        Frames(120);
        // Two seconds of output cover 2.4 s of the clip at tempo 1.2 and 1.6 s at 0.8, so the
        // positions are 3.4 and 2.6.
        EXPECT_NEAR(source.time(), 1.0 + 2.0 * tempo, 1e-9);
        // Speeding up by plain resampling would shift the tone to 3600 Hz, or to 2400 Hz at 0.8;
        // the peak has to stay in the band of 3000 Hz.
        EXPECT_EQ(PeakBand(source.GetSpectrumData(64)), FrequencySpectrum::BandOf(3000, 64, 44100));
    }
}

TEST_F(HeadlessAudio, TempoChangedWhilePlayingAppliesFromThatMoment) {
    AudioSource source;
    source.SetClip(Tone(20));
    source.Play();
    Frames(60);
    source.SetTempo(1.2);
    Frames(60);
    source.SetTempo(1.0);
    Frames(60);
    // Each second counts at the tempo in force during it, 3.2 s in total. Applying the current
    // tempo to all the time since Play would give 3.0.
    EXPECT_NEAR(source.time(), 1.0 + 1.2 + 1.0, 1e-9);
}

TEST_F(HeadlessAudio, AClipAtAnotherRateKeepsItsSpeedAndPitch) {
    for (int rate : {22050, 48000}) {
        SCOPED_TRACE(rate);
        AudioSource source;
        source.SetClip(Tone(5, 2000, rate, 1));
        source.Play();
        Frames(60);
        EXPECT_NEAR(source.time(), 1.0, 1e-9);
        // The band is looked up at 44100, the output rate, not the clip's. Samples of the 22050 Hz
        // clip played without conversion would sound at 4000 Hz and use up the clip twice as fast.
        EXPECT_EQ(PeakBand(source.GetSpectrumData(64)), FrequencySpectrum::BandOf(2000, 64, 44100));
    }
}

TEST_F(HeadlessAudio, SpectrumOfAPureSinePeaksInTheBandOfItsFrequency) {
    for (double hz : {440.0, 1000.0, 5000.0, 12000.0}) {
        SCOPED_TRACE(hz);
        AudioSource source;
        source.SetClip(Tone(2, hz));
        source.Play();
        Frames(10);
        const auto bands = source.GetSpectrumData(64, 0, FftWindow::Hanning);
        ASSERT_EQ(bands.size(), 64u);
        const int peak = PeakBand(bands);
        EXPECT_EQ(peak, FrequencySpectrum::BandOf(hz, 64, 44100));
        EXPECT_NEAR(bands[peak], 0.5f, 0.1f);  // the tone's amplitude
        for (int b = 0; b < 64; ++b) {
            // The window spreads a pure tone into the neighbouring bands, so only those further
            // away must be nearly silent.
            if (std::abs(b - peak) <= 1) continue;
            EXPECT_LT(bands[b], 0.02f) << "band " << b;
        }
    }
}

TEST_F(HeadlessAudio, SpectrumIsSilentWhenNothingPlays) {
    AudioSource source;
    source.SetClip(Tone(2, 1000));
    source.Play();
    Frames(10);
    source.Stop();
    Frames(1);
    // Compared for exact zero: a faint remainder of the stopped tone would fail here.
    for (float v : source.GetSpectrumData(64)) EXPECT_EQ(v, 0.0f);
}

TEST_F(HeadlessAudio, OneShotsOverlapAndLeaveTheMainClipAlone) {
    AudioSource source;
    source.SetClip(Tone(10));
    source.Play();
    // 0.1 s is six frames. The first click ends at frame 6 and the second, started at frame 3, at
    // frame 9; the counts are read at frames 3, 7 and 13.
    auto click = AudioClip::FromPcm("click", test::Sine(1000, 0.1, 44100, 1), 44100, 1);
    source.PlayOneShot(click, 1.0f);
    Frames(3);  // 50 ms into the first click
    source.PlayOneShot(click, 0.5f);
    EXPECT_EQ(source.oneShotsPlaying(), 2);
    Frames(4);  // the first has ended (0.1 s), the second has not
    EXPECT_EQ(source.oneShotsPlaying(), 1);
    Frames(6);
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    // 3 + 4 + 6 frames: the one-shots neither pause nor move the main clip.
    EXPECT_NEAR(source.time(), 13 / 60.0, 1e-12);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioMixer, OverlappingOneShotsAddUpScaledByTheirVolumes) {
    Mixer mixer;
    const ChannelId channel = mixer.CreateChannel();
    auto dc = AudioClip::FromPcm("dc", std::vector<int16_t>(441, 8192), 44100, 1);  // 0.25, 10 ms
    mixer.SetVolume(channel, 0.5f);
    mixer.PlayOneShot(channel, dc, 1.0f);
    mixer.PlayOneShot(channel, dc, 0.5f);
    mixer.PlayOneShot(channel, dc, 1.0f);
    // Two floats per frame, left then right, so frame i starts at index 2 * i.
    std::vector<float> out(2 * 400);
    mixer.Mix(out.data(), 400);
    // The one-shot volumes 1, 0.5 and 1 add up to 2.5 and the channel's 0.5 scales the sum:
    // 0.3125.
    EXPECT_FLOAT_EQ(out[0], 0.25f * 0.5f * 2.5f);
    EXPECT_FLOAT_EQ(out[1], out[0]);  // mono goes to both sides
    mixer.Mix(out.data(), 400);
    EXPECT_FLOAT_EQ(out[2 * 40], 0.25f * 0.5f * 2.5f);  // the last 41 frames of the clips
    // 441 - 400 leaves frames 0 to 40 of this block; frame 41 is the first without a clip, and
    // must be overwritten with silence.
    EXPECT_FLOAT_EQ(out[2 * 41], 0.0f);
    EXPECT_EQ(mixer.OneShotCount(channel), 0);
}

// The hold of an app in the background silences every channel where it stands, one-shots too, and
// its release brings back exactly what played before: a channel paused on its own stays paused.
TEST(AudioMixer, AHeldOutputIsSilentKeepsEveryPositionAndTheReleaseCarriesOn) {
    Mixer mixer;
    auto tone = AudioClip::FromPcm("tone", test::Sine(440, 10, 44100, 2), 44100, 2);
    const ChannelId music = mixer.CreateChannel(), paused = mixer.CreateChannel();
    mixer.Play(music, tone, 0);
    mixer.Play(paused, tone, 0);
    std::vector<float> out(2 * 4410);
    mixer.Mix(out.data(), 4410);
    mixer.SetPaused(paused, true);
    mixer.SetHeld(true);
    // Started during the hold, it must stay silent too, although its channel is not paused.
    mixer.PlayOneShot(music, tone, 1.0f);
    for (int block = 0; block < 5; ++block) {
        mixer.Mix(out.data(), 4410);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; })) << block;
    }
    // One block of 4410 frames is 0.1 s; the five held blocks would have brought it to 0.6.
    EXPECT_DOUBLE_EQ(mixer.Time(music), 0.1);
    EXPECT_DOUBLE_EQ(mixer.Time(paused), 0.1);
    mixer.SetHeld(false);
    mixer.Mix(out.data(), 4410);
    EXPECT_FALSE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    EXPECT_DOUBLE_EQ(mixer.Time(music), 0.2);
    EXPECT_DOUBLE_EQ(mixer.Time(paused), 0.1);
    EXPECT_FALSE(mixer.IsPlaying(paused));
}

TEST(AudioMixer, LoudOutputIsClippedNotWrapped) {
    Mixer mixer;
    auto loud = AudioClip::FromPcm("loud", std::vector<int16_t>(200, 30000), 44100, 2);
    // A channel for each clip, so the overload arises from the sum of the channels: 90000, which
    // would wrap to 24464 in 16 bits.
    for (int i = 0; i < 3; ++i) mixer.PlayOneShot(mixer.CreateChannel(), loud, 1.0f);
    std::vector<int16_t> out(2 * 50);
    mixer.MixS16(out.data(), 50);
    EXPECT_EQ(out[0], 32767);
}

TEST(SdlAudioDevice, PlaysAndReportsAPositionThatNeverRunsBackwards) {
    // SDL's dummy driver runs the callback on the real clock without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A machine without a usable device skips the test rather than failing it.
    if (!Audio::Init(AudioDeviceKind::Sdl)) GTEST_SKIP() << "no SDL audio device here";
    ASSERT_NE(Audio::device(), nullptr);
    EXPECT_GT(Audio::device()->latencySeconds(), 0.0);
    AudioSource source;
    source.SetClip(AudioClip::FromPcm("tone", test::Sine(440, 5, 44100, 2), 44100, 2));
    source.Play();
    double last = 0;
    // Far shorter than the 5 s clip, so the position cannot return to 0 at the clip's end and look
    // like a step back.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    while (std::chrono::steady_clock::now() < until) {
        const double t = source.time();
        // Equal readings are allowed, because two polls may fall within the same reported
        // position.
        ASSERT_GE(t, last);
        last = t;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_GT(last, 0.0);
    Audio::Shutdown();
}

}  // namespace
}  // namespace engine
