#include "engine/audio/analysis/BeatGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A fold bin with half of each neighbour: a peak split between two bins counts in full.
double Height(const std::vector<double>& fold, size_t i) {
    const size_t n = fold.size();
    return fold[i] + 0.5 * (fold[(i + n - 1) % n] + fold[(i + 1) % n]);
}

// Where between its neighbours the peak of bin i lies, in bins (a parabola through the three).
double PeakOffset(const std::vector<double>& fold, size_t i) {
    const size_t n = fold.size();
    const double left = fold[(i + n - 1) % n], mid = fold[i], right = fold[(i + 1) % n];
    const double curve = left - 2 * mid + right;
    return curve < 0 ? std::clamp(0.5 * (left - right) / curve, -0.5, 0.5) : 0.0;
}

double Wrap(double x, double period) { return x - std::floor(x / period) * period; }

}  // namespace

bool BeatGrid::Fit(const std::vector<float>& envelope, double period, double startFrame) {
    const auto from = static_cast<size_t>(std::clamp(startFrame, 0.0, static_cast<double>(envelope.size())));
    const size_t total = envelope.size() - from;
    if (period < 4 || static_cast<double>(total) < 2 * period) return false;
    // Coarse to fine over ever longer stretches of the music: each pass steps the period so that the
    // stretch's last beat moves by one frame, within two steps of the pass before, and the last
    // pass steps by a tenth of a frame over the whole music. So a long piece costs little more than
    // a short one, and the result is as sharp as the whole piece allows.
    size_t length = std::min(total, static_cast<size_t>(kFirstStretchBeats * period));
    double step = period / static_cast<double>(length);
    period_ = period;
    Search(envelope, from, length, period * (1 - kSearchSpan), period * (1 + kSearchSpan), step);
    while (length < total) {
        length = std::min(total, length * 4);
        const double wider = step * 2;
        step = period_ / static_cast<double>(length);
        Search(envelope, from, length, period_ - wider, period_ + wider, step);
    }
    Search(envelope, from, length, period_ - step, period_ + step, step / 10);
    ChoosePhase(envelope, startFrame);
    return true;
}

double BeatGrid::FirstBeatFrom(double frame) const {
    const double k = std::ceil((frame - phase_) / period_);
    return phase_ + k * period_;
}

void BeatGrid::Search(const std::vector<float>& envelope, size_t from, size_t length, double low, double high,
                      double step) {
    double best = -1;
    const double centre = period_;
    for (double p = low; p <= high; p += step) {
        const std::vector<double> fold = Fold(envelope, from, length, p);
        for (size_t i = 0; i < fold.size(); ++i) {
            const double h = Height(fold, i);
            if (h > best) {
                best = h;
                period_ = p;
            }
        }
    }
    if (best < 0) period_ = centre;
}

void BeatGrid::ChoosePhase(const std::vector<float>& envelope, double startFrame) {
    const std::vector<double> fold = Fold(envelope, 0, envelope.size(), period_);
    const size_t n = fold.size();
    const double scale = period_ / static_cast<double>(n);  // frames per bin
    double strongest = 0;
    for (size_t i = 0; i < n; ++i) strongest = std::max(strongest, Height(fold, i));
    const double start = Wrap(startFrame, period_);
    double nearest = period_;
    for (size_t i = 0; i < n; ++i) {
        const double h = Height(fold, i);
        if (h < kRivalShare * strongest || h < Height(fold, (i + 1) % n) || h < Height(fold, (i + n - 1) % n))
            continue;
        const double phase = Wrap((static_cast<double>(i) + PeakOffset(fold, i)) * scale, period_);
        const double distance = std::min(Wrap(phase - start, period_), Wrap(start - phase, period_));
        if (distance < nearest) {
            nearest = distance;
            phase_ = phase;
        }
    }
}

// The envelope added up by its phase within the period, in bins of about one frame.
std::vector<double> BeatGrid::Fold(const std::vector<float>& envelope, size_t from, size_t length,
                                   double period) const {
    const auto bins = static_cast<size_t>(std::max(4.0, std::round(period)));
    std::vector<double> fold(bins, 0.0);
    const double scale = static_cast<double>(bins) / period;
    double within = std::fmod(static_cast<double>(from), period);  // the frame's place within its period
    for (size_t n = from; n < from + length; ++n) {
        const float v = envelope[n];
        const double x = within * scale;
        const auto i = static_cast<size_t>(x);
        const double w = x - static_cast<double>(i);
        fold[i % bins] += v * (1 - w);
        fold[(i + 1) % bins] += v * w;
        within += 1;
        if (within >= period) within -= period;
    }
    return fold;
}

}  // namespace engine
