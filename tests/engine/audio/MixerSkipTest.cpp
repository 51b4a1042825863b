#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "tests/engine/audio/Mp3Fixture.h"

namespace engine {
namespace {

// Skip (what the null device does) must leave every position exactly where Mix leaves it, and the
// recent output it renders on demand must be the output Mix would have kept.
TEST(MixerSkip, MovesPositionsAsMixingDoesAndRendersTheRecentOutputOnDemand) {
    struct Case {
        const char* what;
        int rate;
        double tempo;
        bool loop;
        bool exactOutput;  // a tempo stage restarts in each skipped block: same tone, other samples
        double start = 0.25;
    };
    // Starts between two samples make the sums round as the position grows past a power of two.
    const Case cases[] = {
        {"clip at the output rate", 44100, 1.0, false, true},
        {"clip at the output rate, from between two samples", 44100, 1.0, false, true, 0.013655},
        {"clip at 48 kHz, resampled", 48000, 1.0, false, true},
        {"looping over its end", 22050, 1.0, true, true},
        {"looping over its end, from between two samples", 44100, 1.0, true, true, 0.019503},
        {"tempo 1.2", 44100, 1.2, false, false},
        {"tempo 0.8, looping", 48000, 0.8, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::FromPcm("tone", test::Sine(1000, 1.5, c.rate, 2), c.rate, 2);
        auto click = AudioClip::FromPcm("click", test::Sine(3000, 0.05, 44100, 1), 44100, 1);
        Mixer mixed, skipped;
        std::vector<float> out(2 * 1024);
        ChannelId a = 0, b = 0;
        for (auto [mixer, id] : {std::pair{&mixed, &a}, std::pair{&skipped, &b}}) {
            *id = mixer->CreateChannel();
            mixer->SetLoop(*id, c.loop);
            mixer->SetTempo(*id, c.tempo);
            mixer->SetVolume(*id, 0.7f);
            mixer->Play(*id, clip, c.start);
        }
        for (int frame = 0; frame < 200; ++frame) {
            if (frame % 50 == 10) {
                mixed.PlayOneShot(a, click, 0.5f);
                skipped.PlayOneShot(b, click, 0.5f);
            }
            const int n = frame % 3 == 0 ? 1024 : 735;
            mixed.Mix(out.data(), n);
            skipped.Skip(n);
            ASSERT_EQ(skipped.Time(b), mixed.Time(a)) << "frame " << frame;
            ASSERT_EQ(skipped.IsPlaying(b), mixed.IsPlaying(a)) << "frame " << frame;
            ASSERT_EQ(skipped.OneShotCount(b), mixed.OneShotCount(a)) << "frame " << frame;
            if (c.exactOutput && frame % 40 == 39) {
                ASSERT_EQ(skipped.RecentOutput(b, 2, Mixer::kHistoryFrames),
                          mixed.RecentOutput(a, 2, Mixer::kHistoryFrames))
                    << "frame " << frame;
            }
        }
        EXPECT_EQ(skipped.framesMixed(), mixed.framesMixed());
        if (!c.loop) {
            EXPECT_FALSE(skipped.IsPlaying(b));  // played to its end
        }
    }
}

// Voices are reused: the main voice plays the next clip after a Stop, tempo changes keep the tempo
// stage, and ended one-shots play the next ones. Each must sound and move exactly as a fresh voice.
TEST(MixerSkip, AReusedVoicePlaysTheNextClipAsAFreshOneWould) {
    const auto first = AudioClip::FromPcm("first", test::Sine(500, 1.0, 44100, 2), 44100, 2);
    const auto next = AudioClip::FromPcm("next", test::Sine(700, 1.0, 44100, 2), 44100, 2);
    const auto clickA = AudioClip::FromPcm("a", test::Sine(3000, 0.02, 44100, 1), 44100, 1);
    const auto clickB = AudioClip::FromPcm("b", test::Sine(2000, 0.05, 48000, 2), 48000, 2);
    for (const double tempo : {1.0, 1.25}) {
        SCOPED_TRACE(tempo);
        for (const bool skipping : {false, true}) {
            SCOPED_TRACE(skipping ? "skipped" : "mixed");
            Mixer used, fresh;
            std::vector<float> out(2 * 735);
            auto step = [&](Mixer& m) { skipping ? m.Skip(735) : m.Mix(out.data(), 735); };
            const ChannelId u = used.CreateChannel(), f = fresh.CreateChannel();
            used.Play(u, first, 0.1);
            used.PlayOneShot(u, clickA, 1.0f);
            for (const double t : {1.3, 1.0, 0.9}) {  // tempo stage built, left at 1, used again
                used.SetTempo(u, t);
                for (int i = 0; i < 3; ++i) step(used);
            }
            used.Stop(u);
            step(used);
            used.SetTempo(u, tempo);
            fresh.SetTempo(f, tempo);
            used.Play(u, next, 0.2);
            fresh.Play(f, next, 0.2);
            used.PlayOneShot(u, clickB, 0.5f);
            fresh.PlayOneShot(f, clickB, 0.5f);
            for (int i = 0; i < 30; ++i) {
                step(used);
                step(fresh);
                ASSERT_EQ(used.Time(u), fresh.Time(f)) << "block " << i;
                ASSERT_EQ(used.OneShotCount(u), fresh.OneShotCount(f)) << "block " << i;
            }
            if (tempo == 1.0) {
                EXPECT_EQ(used.RecentOutput(u, 2, Mixer::kHistoryFrames),
                          fresh.RecentOutput(f, 2, Mixer::kHistoryFrames));
            }
        }
    }
}

}  // namespace
}  // namespace engine
