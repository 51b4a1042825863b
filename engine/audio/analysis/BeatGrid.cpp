#include "engine/audio/analysis/BeatGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool BeatGrid::Fit(const std::vector<int>& beats, const std::vector<float>& envelope, double period) {
    if (beats.size() < 2 || period <= 0) return false;
    LeastSquares(beats, period);
    // A coarse pass whose steps move the piece's last beat by one frame, then a fine pass around
    // the best coarse period whose steps move it by a tenth of a frame.
    const double beatCount = std::max(1.0, static_cast<double>(envelope.size()) / period_);
    const double coarse = 1.0 / beatCount;
    Search(envelope, period_ * (1 - kSearchSpan), period_ * (1 + kSearchSpan), coarse);
    Search(envelope, period_ - coarse, period_ + coarse, coarse / 10);
    return true;
}

void BeatGrid::Search(const std::vector<float>& envelope, double from, double to, double step) {
    double best = -1, bestPeriod = period_, bestPhase = phase_;
    for (double p = from; p <= to; p += step) {
        double phase = 0;
        const double height = Fold(envelope, p, phase);
        if (height > best) {
            best = height;
            bestPeriod = p;
            bestPhase = phase;
        }
    }
    period_ = bestPeriod;
    phase_ = bestPhase;
}

double BeatGrid::FirstBeatFrom(double frame) const {
    const double k = std::ceil((frame - phase_) / period_);
    return phase_ + k * period_;
}

void BeatGrid::LeastSquares(const std::vector<int>& beats, double period) {
    // Number the beats by the periods between them, so a beat the tracker skipped keeps its place.
    std::vector<double> index(beats.size(), 0.0);
    for (size_t i = 1; i < beats.size(); ++i)
        index[i] = index[i - 1] + std::max(1.0, std::round((beats[i] - beats[i - 1]) / period));
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(beats.size());
    for (size_t i = 0; i < beats.size(); ++i) {
        sx += index[i];
        sy += beats[i];
        sxx += index[i] * index[i];
        sxy += index[i] * beats[i];
    }
    const double denominator = n * sxx - sx * sx;
    period_ = denominator > 0 ? (n * sxy - sx * sy) / denominator : period;
    if (!(period_ > period * 0.5 && period_ < period * 2)) period_ = period;
    const double offset = (sy - period_ * sx) / n;
    phase_ = offset - std::floor(offset / period_) * period_;
}

// Adds the envelope up by its phase within the period (in one-frame bins) and returns the height of
// the highest bin with its neighbours, and where its peak lies.
double BeatGrid::Fold(const std::vector<float>& envelope, double period, double& phase) const {
    const int bins = std::max(4, static_cast<int>(std::round(period)));
    std::vector<double> fold(bins, 0.0);
    const double scale = bins / period;
    double within = 0;  // the frame's place within its period
    for (size_t n = 0; n < envelope.size(); ++n, within = within + 1 >= period ? within + 1 - period : within + 1) {
        const double x = within * scale;
        const int i = static_cast<int>(x);
        const double w = x - i;
        fold[i % bins] += envelope[n] * (1 - w);
        fold[(i + 1) % bins] += envelope[n] * w;
    }
    int top = 0;
    for (int i = 1; i < bins; ++i)
        if (fold[i] > fold[top]) top = i;
    const double left = fold[(top + bins - 1) % bins], right = fold[(top + 1) % bins], mid = fold[top];
    const double curve = left - 2 * mid + right;
    const double shift = curve < 0 ? std::clamp(0.5 * (left - right) / curve, -0.5, 0.5) : 0.0;
    const double at = (top + shift) / scale;
    phase = at - std::floor(at / period) * period;
    return mid + 0.5 * (left + right);
}

}  // namespace engine
