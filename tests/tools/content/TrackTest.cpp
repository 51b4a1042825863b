// Songs are rendered a block at a time; the samples must not depend on where the blocks fall, and
// each sample must sum the sounds in the order they were scheduled, as when every sound was added
// into the buffer in turn.

#include <gtest/gtest.h>

#include <functional>

#include "tools/content/lib/Track.h"
#include "tools/content/lib/Voices.h"

namespace {

using namespace content;

constexpr size_t kFrames = 30000;
using Call = std::function<void(Track&, Rng&)>;

// Every instrument, overlapping, not in time order, some starting inside a block and the crash
// running past the end.
std::vector<Call> Calls() {
    static const Patch lead{
        .wave = Wave::Saw, .unison = 3, .detuneCents = 12, .spread = 0.7, .sub = 0.5, .vibCents = 20};
    static const Patch bell{.wave = Wave::Sine, .sustain = 0, .fmRatio = 3.5, .fmIndex = 2, .fmDecay = 0.3};
    return {
        [](Track& t, Rng& r) { Crash(t, 0.6, 0.2f, r); },
        [](Track& t, Rng& r) { Kick(t, 0.01, 0.9f, KickShape{}, r); },
        [](Track& t, Rng& r) { Riser(t, 0.0, 0.3, 0.2f, 300, 6000, r); },
        [](Track& t, Rng& r) { RenderVoice(lead, 440, 0.05, 0.2, 0.8f, 0.3f, t, r); },
        [](Track& t, Rng& r) { Clap(t, 0.123, 0.4f, r); },
        [](Track& t, Rng& r) { Snare(t, 0.1, 0.5f, r); },
        [](Track& t, Rng& r) { OpenHat(t, 0.3, 0.3f, r); },
        [](Track& t, Rng& r) { RenderVoice(bell, 880, 0.2, 0.1, 1.0f, -0.5f, t, r); },
        [](Track& t, Rng& r) { ClosedHat(t, 0.25, 0.3f, r); },
    };
}

TEST(ContentTrack, BlocksOfAnySizeGiveTheSamplesOfAddingEachSoundInTurn) {
    Stereo reference(kFrames);
    Rng referenceRng(7);
    for (const Call& call : Calls()) {
        Track alone;
        call(alone, referenceRng);
        alone.RenderAll(reference);
    }
    for (size_t block : {1u, 333u, 4096u, 30000u}) {
        Rng rng(7);
        Track track;
        for (const Call& call : Calls()) call(track, rng);
        Stereo joined;
        for (size_t b0 = 0; b0 < kFrames; b0 += block) {
            Stereo part(std::min(block, kFrames - b0));
            track.Render(part, static_cast<int64_t>(b0));
            joined.l.insert(joined.l.end(), part.l.begin(), part.l.end());
            joined.r.insert(joined.r.end(), part.r.begin(), part.r.end());
        }
        EXPECT_TRUE(joined.l == reference.l && joined.r == reference.r) << "blocks of " << block;
    }
}

TEST(ContentRng, SkipLandsWhereDrawingWould) {
    for (uint64_t draws : {0u, 1u, 7u, 100000u}) {
        Rng drawn(42), skipped(42);
        for (uint64_t k = 0; k < draws; ++k) drawn.Next();
        skipped.Skip(draws);
        EXPECT_EQ(drawn.Next(), skipped.Next()) << draws << " draws";
    }
}

}  // namespace
