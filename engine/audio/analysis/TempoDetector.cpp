#include "engine/audio/analysis/TempoDetector.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/analysis/BeatGrid.h"
#include "engine/audio/analysis/OnsetEnvelope.h"
#include "engine/audio/analysis/TempoEstimator.h"

namespace engine {

namespace {

constexpr int kMaxAnalysisRate = 24000;  // higher rates are halved first: onsets need no more
constexpr double kStartLevel = 0.001;     // a sample this loud against the loudest starts the music
constexpr double kFirstOnsetShare = 0.15;  // an onset this strong against the strong ones is a clear one
// A grid beat this share of a period before the first onset still counts as the first beat: an
// onset's peak comes a little after the moment its note begins.
constexpr double kEarlyBeatShare = 0.2;
// A beat before the first clear onset is heard when an onset peaks within kBeatPeakFrames of it, at
// least kSoftBeatShare as strong as the strong onsets and kBeatContrast times the mean onset strength
// within half a period around it.
constexpr long long kBeatPeakFrames = 2;
constexpr double kSoftBeatShare = 0.002;
constexpr double kBeatContrast = 1.6;

void Report(const TempoHooks& hooks, double share) {
    if (hooks.progress) hooks.progress(share);
}

bool Cancelled(const TempoHooks& hooks) { return hooks.cancel && hooks.cancel->load(); }

TempoResult Failure(std::string error) {
    TempoResult r;
    r.error = std::move(error);
    return r;
}

TempoResult CancelledResult() {
    TempoResult r = Failure("cancelled");
    r.cancelled = true;
    return r;
}

// Mixes the channels down to one, halving the rate while it is above what onsets need.
std::vector<float> Mono(const std::vector<int16_t>& pcm, int channels, int& rate) {
    const size_t frames = pcm.size() / static_cast<size_t>(channels);
    int factor = 1;
    while (rate / factor > kMaxAnalysisRate) factor *= 2;
    std::vector<float> mono(frames / static_cast<size_t>(factor));
    const float scale = 1.0f / (32768.0f * static_cast<float>(channels * factor));
    for (size_t i = 0; i < mono.size(); ++i) {
        const int16_t* s = pcm.data() + i * factor * channels;
        int sum = 0;
        for (int k = 0; k < factor * channels; ++k) sum += s[k];
        mono[i] = static_cast<float>(sum) * scale;
    }
    rate /= factor;
    return mono;
}

// When sound starts: the first sample within 60 dB of the loudest, so digital silence in front does
// not count (hiss or a swell does; the first clear onset is looked for after it). Negative: no sound.
double MusicStart(const std::vector<float>& mono, int rate) {
    float loudest = 0;
    for (float v : mono) loudest = std::max(loudest, std::fabs(v));
    if (loudest <= 0) return -1;
    const float threshold = loudest * static_cast<float>(kStartLevel);
    for (size_t i = 0; i < mono.size(); ++i)
        if (std::fabs(mono[i]) >= threshold) return static_cast<double>(i) / rate;
    return -1;
}

// How strong the piece's strong onsets are: the 99th percentile of the onset strength.
float StrongOnset(const std::vector<float>& strength) {
    std::vector<float> sorted = strength;
    const size_t strong = sorted.size() * 99 / 100;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(strong), sorted.end());
    return sorted[strong];
}

// The first clear onset at or after a frame: the first frame whose onset strength reaches a share of
// the strong onsets' (a swell or a riser in front of the music stays below it); else the frame itself.
double FirstOnset(const std::vector<float>& strength, float strong, double from) {
    const float threshold = strong * static_cast<float>(kFirstOnsetShare);
    if (threshold <= 0) return from;
    for (auto f = static_cast<size_t>(std::max(0.0, from)); f < strength.size(); ++f)
        if (strength[f] >= threshold) return static_cast<double>(f);
    return from;
}

// Whether a beat of the grid is heard: an onset peaks at it, above a floor and clearly above the
// sound around it (a swell or a riser rises evenly and has no such peak).
bool BeatHeard(const std::vector<float>& strength, float strong, double beat, double period) {
    const auto at = static_cast<long long>(std::lround(beat));
    const auto size = static_cast<long long>(strength.size());
    const auto span = static_cast<long long>(period / 2);
    float peak = 0;
    for (long long f = std::max(0LL, at - kBeatPeakFrames); f <= std::min(size - 1, at + kBeatPeakFrames); ++f)
        peak = std::max(peak, strength[static_cast<size_t>(f)]);
    double sum = 0;
    long long count = 0;
    for (long long f = std::max(0LL, at - span); f < std::min(size, at + span); ++f, ++count)
        sum += strength[static_cast<size_t>(f)];
    const double around = count > 0 ? sum / static_cast<double>(count) : 0.0;
    return peak > 0 && peak >= kSoftBeatShare * strong && peak >= kBeatContrast * around;
}

// The first beat: the grid's beat at the first clear onset, or the earliest of the heard beats just
// before it, so a soft or fading-in start is played from its first beat on.
double FirstBeat(const std::vector<float>& strength, float strong, const BeatGrid& grid, double onset) {
    double first = grid.FirstBeatFrom(onset - kEarlyBeatShare * grid.period());
    while (first - grid.period() >= 0 && BeatHeard(strength, strong, first - grid.period(), grid.period()))
        first -= grid.period();
    return first;
}

std::vector<TempoCandidate> Candidates(const TempoEstimator& estimator, double bpm) {
    std::vector<TempoCandidate> out;
    for (double ratio : {1.0, 0.5, 2.0, 2.0 / 3.0, 1.5})
        out.push_back({ratio, bpm * ratio, estimator.Evidence(bpm * ratio)});
    return out;
}

TempoResult Analyse(const std::vector<int16_t>& pcm, int rate, int channels, const TempoHooks& hooks) {
    if (rate < 8000 || rate > 384000 || channels < 1 || channels > 8) return Failure("unsupported audio format");
    if (pcm.size() / static_cast<size_t>(channels) < static_cast<size_t>(TempoDetector::kMinSeconds * rate))
        return Failure("too short to find a tempo");
    int analysisRate = rate;
    const std::vector<float> mono = Mono(pcm, channels, analysisRate);
    const double start = MusicStart(mono, analysisRate);
    if (start < 0) return Failure("no sound in the file");
    Report(hooks, 0.55);

    OnsetEnvelope envelope;
    if (!envelope.Compute(mono, analysisRate, hooks.cancel)) return CancelledResult();
    Report(hooks, 0.8);
    const std::vector<float>& strength = envelope.strength();
    TempoEstimator estimator;
    estimator.Compute(strength, envelope.frameRate(), TempoDetector::kMinBpm, TempoDetector::kMaxBpm);
    if (estimator.bpm() <= 0) return Failure("no beat found in the music");
    if (Cancelled(hooks)) return CancelledResult();
    Report(hooks, 0.85);

    const double period = 60.0 * envelope.frameRate() / estimator.bpm();
    const float strong = StrongOnset(strength);
    const double onset = FirstOnset(strength, strong, envelope.FrameAt(start));
    BeatGrid grid;
    if (!grid.Fit(strength, period, onset)) return Failure("no beat found in the music");
    if (Cancelled(hooks)) return CancelledResult();

    TempoResult result;
    result.bpm = 60.0 * envelope.frameRate() / grid.period();
    const double first = FirstBeat(strength, strong, grid, onset);
    result.firstBeatSec = std::max(0.0, envelope.SecondsAt(first));
    result.candidates = Candidates(estimator, result.bpm);
    Report(hooks, 1.0);
    return result;
}

}  // namespace

TempoResult TempoDetector::DetectFile(const std::string& path, const TempoHooks& hooks) {
    try {
        Report(hooks, 0.0);
        Mp3DecodeResult decoded = Mp3Decoder::Decode(path, [&](double share) {
            Report(hooks, 0.4 * share);
            return !Cancelled(hooks);
        });
        if (decoded.stopped) return CancelledResult();
        if (!decoded.clip) return Failure(decoded.error);
        if (Cancelled(hooks)) return CancelledResult();
        Report(hooks, 0.4);
        const AudioClip& clip = *decoded.clip;
        return Analyse(clip.samples(), clip.frequency(), clip.channels(), hooks);
    } catch (const std::exception& ex) {
        return Failure(std::string("tempo detection failed: ") + ex.what());
    } catch (...) {
        return Failure("tempo detection failed");
    }
}

TempoResult TempoDetector::DetectPcm(const std::vector<int16_t>& interleaved, int sampleRate, int channels,
                                     const TempoHooks& hooks) {
    try {
        Report(hooks, 0.0);
        return Analyse(interleaved, sampleRate, channels, hooks);
    } catch (const std::exception& ex) {
        return Failure(std::string("tempo detection failed: ") + ex.what());
    } catch (...) {
        return Failure("tempo detection failed");
    }
}

}  // namespace engine
