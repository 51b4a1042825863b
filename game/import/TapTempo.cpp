/*
 * Turns tapped music positions into a tempo and a first beat. Tap just collects; Result works
 * everything out anew from the stored taps and changes nothing, so it can be called after each
 * tap. It numbers the taps by the median gap, fits a line through them, snaps to a related
 * detected tempo if one is close, and picks the grid point near the detected start.
 */
#include "game/import/TapTempo.h"

#include <algorithm>
#include <cmath>

#include "game/content/Item.h"

namespace {

constexpr double kBounce = 0.5;  // a tap within this share of a beat of the last one is dropped

// Takes a copy because nth_element reorders it. The input must not be empty; an even count gives
// the upper of the two middle values.
double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The least-squares line time = phase + period * beat through the taps and their beat numbers.
void Fit(const std::vector<double>& times, const std::vector<double>& beats, double& phase, double& period) {
    const double n = static_cast<double>(times.size());
    double sb = 0, st = 0, sbb = 0, sbt = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        sb += beats[i];
        st += times[i];
        sbb += beats[i] * beats[i];
        sbt += beats[i] * times[i];
    }
    period = (n * sbt - sb * st) / (n * sbb - sb * sb);
    phase = (st - period * sb) / n;
}

}  // namespace

void TapTempo::Tap(double musicSeconds) {
    if (!std::isfinite(musicSeconds)) return;
    if (!taps_.empty() && musicSeconds < taps_.back()) taps_.clear();  // the music started over
    taps_.push_back(musicSeconds);
}

std::optional<TapTempo::Pair> TapTempo::Result(float detectedBmp, float detectedStart) const {
    if (taps() < kMinTaps) return std::nullopt;
    std::vector<double> gaps;
    for (size_t i = 1; i < taps_.size(); ++i) gaps.push_back(taps_[i] - taps_[i - 1]);
    const double typical = Median(gaps);
    std::vector<double> times{taps_[0]}, beats{0};
    for (size_t i = 1; i < taps_.size(); ++i) {
        // Measured from the last kept tap. With a typical gap of 0.5 s, a tap after 0.2 s is
        // dropped and one after 1.02 s counts as two beats.
        const double gap = taps_[i] - times.back();
        if (gap < kBounce * typical) continue;
        times.push_back(taps_[i]);
        beats.push_back(beats.back() + std::max(1.0, std::round(gap / typical)));
    }
    if (static_cast<int>(times.size()) < kMinTaps) return std::nullopt;
    double phase = 0, period = 0;
    Fit(times, beats, phase, period);
    // Written this way round so that a NaN period is refused too.
    if (!(period > 0)) return std::nullopt;

    Pair pair;
    double bpm = 60 / period;
    for (double ratio : kRatios) {
        const double kin = detectedBmp * ratio;
        // Detected 120 and tapped 117 differ by 2.5 percent, so 120 is taken; of several matches
        // the nearest wins.
        if (std::abs(bpm / kin - 1) <= kSnapTolerance && (!pair.snapped || std::abs(bpm - kin) < std::abs(bpm - pair.bmp))) {
            pair.bmp = static_cast<float>(kin);
            pair.snapped = true;
        }
    }
    if (pair.snapped) {  // the exact tempo; the phase is the taps' mean offset from its grid
        bpm = pair.bmp;
        period = 60 / bpm;
        phase = 0;
        for (size_t i = 0; i < times.size(); ++i) phase += times[i] - beats[i] * period;
        phase /= static_cast<double>(times.size());
    }
    if (!Item::kTempos.Contains(static_cast<float>(bpm))) return std::nullopt;
    // Moves by whole beats: phase 0.1, period 0.5 and detected start 1.3 give 1.1.
    double start = phase + std::round((detectedStart - phase) / period) * period;
    if (start < 0) start += std::ceil(-start / period) * period;
    pair.bmp = static_cast<float>(bpm);
    pair.startTime = static_cast<float>(start);
    return pair;
}
