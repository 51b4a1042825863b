#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/analysis/TempoDetector.h"
#include "tests/engine/audio/Mp3Fixture.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// A drum-machine loop: a click on every beat (louder on the bar) and one of `offbeat` level halfway
// between, after `lead` seconds of silence, or of a swelling noise when `swell` is set.
std::vector<int16_t> ClickTrack(double bpm, double lead, double seconds, int channels = 1, double offbeat = 0.15,
                                bool swell = false) {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * kRate) * channels, 0);
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> noise(-1, 1);
    for (size_t i = 0; swell && i < static_cast<size_t>(lead * kRate); ++i) {
        const double v = 0.05 * noise(rng) * static_cast<double>(i) / (lead * kRate);
        for (int c = 0; c < channels; ++c) pcm[i * channels + c] = static_cast<int16_t>(v * 32767);
    }
    const double beat = 60 / bpm;
    for (int half = 0; lead + half * beat / 2 < seconds; ++half) {
        const double level = half % 8 == 0 ? 0.8 : half % 2 == 0 ? 0.5 : offbeat;
        const auto at = static_cast<size_t>((lead + half * beat / 2) * kRate);
        for (size_t i = 0; i < static_cast<size_t>(0.03 * kRate) && at + i < pcm.size() / channels; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double v = level * std::exp(-t / 0.006) * (0.6 * noise(rng) + 0.4 * std::sin(2 * M_PI * 1800 * t));
            for (int c = 0; c < channels; ++c) pcm[(at + i) * channels + c] = static_cast<int16_t>(v * 32767);
        }
    }
    return pcm;
}

TEST(TempoDetector, FindsTheTempoAndFirstBeatOfClickTracks) {
    struct Case {
        double bpm, silence, seconds;
        double offbeat;  // level of the click between beats (beats: 0.5, bars: 0.8)
        bool swell;      // a noise swell in place of the silence
    };
    for (const Case c : {Case{66, 0.5, 40, 0, false}, Case{97, 0, 60, 0.15, false}, Case{128, 2.25, 60, 0.15, false},
                         Case{150, 0.8, 45, 0.15, false}, Case{120, 1.0, 40, 0.7, false},
                         Case{112, 1.5, 40, 0.15, true}, Case{100, 0.3, 8, 0.15, false},
                         Case{70, 0, 8, 0.15, false}}) {
        SCOPED_TRACE(std::to_string(c.bpm) + " bpm after " + std::to_string(c.silence) + " s, offbeats " +
                     std::to_string(c.offbeat) + (c.swell ? ", swell" : ""));
        const TempoResult r =
            TempoDetector::DetectPcm(ClickTrack(c.bpm, c.silence, c.seconds, 1, c.offbeat, c.swell), kRate, 1);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_NEAR(r.firstBeatSec, c.silence, 0.010);
        // The grid stays on the clicks to the end: the error per beat, times the beats, under 10 ms.
        const double beats = (c.seconds - c.silence) * c.bpm / 60;
        EXPECT_NEAR(60 / r.bpm * beats, 60 / c.bpm * beats, 0.010) << r.bpm;
    }
}

// A mono noise click of `level` at `seconds`.
void AddClick(std::vector<int16_t>& pcm, double seconds, double level, std::mt19937& rng) {
    std::uniform_real_distribution<double> noise(-1, 1);
    const auto at = static_cast<size_t>(seconds * kRate);
    for (size_t i = 0; i < static_cast<size_t>(0.03 * kRate) && at + i < pcm.size(); ++i)
        pcm[at + i] = static_cast<int16_t>(level * std::exp(-static_cast<double>(i) / kRate / 0.006) * noise(rng) * 32767);
}

// The grid follows the tempo of the whole piece when its first bars are played a little apart from
// the rest: an intro rushed by a few tenths of a percent, then three minutes held exactly.
TEST(TempoDetector, FitsTheGridToTheWholePieceNotItsIntro) {
    const double bpm = 170, beat = 60 / bpm, seconds = 180;
    std::vector<double> beats;
    for (double t = 0; t < seconds; t += beats.size() < 40 ? beat / 1.004 : beat) beats.push_back(t);
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * kRate), 0);
    std::mt19937 rng(7);
    for (size_t k = 0; k < beats.size(); ++k) AddClick(pcm, beats[k], k % 4 == 0 ? 0.8 : 0.5, rng);
    const TempoResult r = TempoDetector::DetectPcm(pcm, kRate, 1);
    ASSERT_TRUE(r.ok()) << r.error;
    const double held = (seconds - beats[40]) / beat;  // beats at the piece's own tempo
    EXPECT_NEAR(60 / r.bpm * held, beat * held, 0.010) << r.bpm;
}

// A piece that fades in over its first bars starts on its first beat, not where it gets loud; a
// lone click before it is not a beat.
TEST(TempoDetector, AFadingInStartBeginsOnItsFirstBeat) {
    const double beat = 0.5, lead = 1.5, seconds = 40;
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * kRate), 0);
    std::mt19937 rng(3);
    AddClick(pcm, lead - 2 * beat, 0.01, rng);  // on the grid, two beats early
    for (int k = 0; lead + k * beat < seconds; ++k)
        AddClick(pcm, lead + k * beat, k < 8 ? 0.8 * std::pow(2.0, k - 8) : k % 4 == 0 ? 0.8 : 0.5, rng);
    const TempoResult r = TempoDetector::DetectPcm(pcm, kRate, 1);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_NEAR(r.bpm, 120, 0.1);
    EXPECT_NEAR(r.firstBeatSec, lead, 0.010);
}

TEST(TempoDetector, ReadsAnMp3AndOffersTheRelatedTempiWithTheirEvidence) {
    const std::string path = test::TempPath("clicks.mp3");
    // Clicks on the beats only: clicks between them would repeat every one and a half beats too.
    test::WriteFile(path, test::EncodeMp3(ClickTrack(120, 1.0, 30, 2, 0.0), kRate, 2));
    std::vector<double> progress;
    const TempoResult r = TempoDetector::DetectFile(path, {[&](double p) { progress.push_back(p); }, nullptr});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_NEAR(r.bpm, 120, 0.1);
    EXPECT_NEAR(r.firstBeatSec, 1.0, 0.010);
    ASSERT_EQ(r.candidates.size(), 5u);
    const double ratios[] = {1, 0.5, 2, 2.0 / 3, 1.5};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(r.candidates[i].ratio, ratios[i]);
        EXPECT_NEAR(r.candidates[i].bpm, r.bpm * ratios[i], 1e-9);
        EXPECT_GE(r.candidates[i].score, 0);
        EXPECT_LE(r.candidates[i].score, 1);
    }
    // Every multiple of half the tempo's period falls on a click; of double's and of two thirds'
    // every other one; of three halves' only every third.
    EXPECT_GT(r.candidates[1].score, 0.9);
    EXPECT_GT(r.candidates[1].score, std::max(r.candidates[2].score, r.candidates[3].score) + 0.2);
    EXPECT_GT(std::min(r.candidates[2].score, r.candidates[3].score), r.candidates[4].score + 0.1);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_EQ(progress.back(), 1.0);
}

TEST(TempoDetector, FilesWithoutMusicGiveAnErrorAndNoTempo) {
    const std::string good = test::TempPath("good.mp3");
    const std::vector<uint8_t> mp3 = test::EncodeMp3(ClickTrack(120, 0, 10), kRate, 1);
    test::WriteFile(good, mp3);
    const std::string empty = test::TempPath("empty.mp3"), text = test::TempPath("text.mp3"),
                      cut = test::TempPath("cut.mp3"), wav = test::TempPath("wave.mp3"),
                      quiet = test::TempPath("quiet.mp3"), brief = test::TempPath("brief.mp3");
    test::WriteFile(empty, {});
    test::WriteFile(text, std::vector<uint8_t>(4000, 'x'));
    test::WriteFile(cut, std::vector<uint8_t>(mp3.begin(), mp3.begin() + 600));
    std::vector<uint8_t> riff = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    riff.resize(40000, 0);
    test::WriteFile(wav, riff);
    test::WriteFile(quiet, test::EncodeMp3(std::vector<int16_t>(10 * kRate, 0), kRate, 1));
    test::WriteFile(brief, test::EncodeMp3(ClickTrack(120, 0, 1.5), kRate, 1));
    for (const std::string& path : {empty, text, cut, wav, quiet, brief, test::TempPath("missing.mp3")}) {
        SCOPED_TRACE(path);
        const TempoResult r = TempoDetector::DetectFile(path);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.cancelled);
        EXPECT_TRUE(r.candidates.empty());
    }
    EXPECT_TRUE(TempoDetector::DetectFile(good).ok());
}

TEST(TempoDetector, StopsWhenCancelled) {
    const std::atomic<bool> cancel{true};
    const TempoResult r = TempoDetector::DetectPcm(ClickTrack(120, 0, 20), kRate, 1, {nullptr, &cancel});
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace engine
