/*
 * Turns tap times into one offset. Tap stores each tap's distance from its nearest click, and
 * Compute works on those distances without changing them, so it can be called again after more
 * taps.
 */
#include "game/ui/settings/TapCalibration.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes a copy because it sorts. The list must not be empty; 1, 2, 3, 10 gives 2.5.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

}  // namespace

double TapCalibration::NearestClick(double time) const {
    // With a beat of 0.5 from 0, a tap at 1.27 rounds 2.54 to 3: click 1.5, distance -0.23.
    const double k = std::round((time - firstClick_) / beat_);
    return firstClick_ + k * beat_;
}

void TapCalibration::Tap(double time) { deltas_.push_back(time - NearestClick(time)); }

std::optional<TapCalibration::Result> TapCalibration::Compute() const {
    if (taps() < kMinTaps) return std::nullopt;
    const double median = Median(deltas_);
    std::vector<double> spreadOut;
    for (double d : deltas_) spreadOut.push_back(std::abs(d - median));
    // A median deviation of 10 ms gives a limit of about 44 ms; 2 ms would give 9, so 20 applies.
    const double limit = std::max(3 * 1.4826 * Median(spreadOut), kMinOutlierSeconds);
    std::vector<double> kept;
    for (double d : deltas_)
        if (std::abs(d - median) <= limit) kept.push_back(d);
    if (kept.size() * 2 < deltas_.size()) return std::nullopt;
    Result r;
    r.offset = Median(kept);
    double mean = 0;
    for (double d : kept) mean += d;
    mean /= static_cast<double>(kept.size());
    for (double d : kept) r.spread += (d - mean) * (d - mean);
    r.spread = std::sqrt(r.spread / static_cast<double>(kept.size()));
    r.kept = static_cast<int>(kept.size());
    r.dropped = taps() - r.kept;
    if (r.spread > kMaxSpreadSeconds) return std::nullopt;
    return r;
}
