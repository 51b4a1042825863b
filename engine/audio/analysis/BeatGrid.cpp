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
    // a short one, and the result is as sharp as the whole piece allows. The first stretch may suit
    // a period a little off the piece's own (an intro, a pickup), so its few best periods are all
    // refined, and the whole music decides between them.
    const size_t length = std::min(total, static_cast<size_t>(kFirstStretchBeats * period));
    const double step = period / static_cast<double>(length);
    const std::vector<Trial> first =
        Trials(envelope, from, length, period * (1 - kSearchSpan), period * (1 + kSearchSpan), step);
    Trial best{period, -1};
    for (double start : Peaks(first)) {
        const Trial refined = Refine(envelope, from, total, length, step, start);
        if (refined.height > best.height) best = refined;
    }
    period_ = best.period;
    ChoosePhase(envelope, startFrame);
    return true;
}

BeatGrid::Trial BeatGrid::Refine(const std::vector<float>& envelope, size_t from, size_t total, size_t length,
                                 double step, double period) const {
    Trial best{period, 0};
    while (length < total) {
        length = std::min(total, length * 4);
        const double wider = step * 2;
        step = best.period / static_cast<double>(length);
        best = Best(Trials(envelope, from, length, best.period - wider, best.period + wider, step), best.period);
    }
    return Best(Trials(envelope, from, length, best.period - step, best.period + step, step / 10), best.period);
}

double BeatGrid::FirstBeatFrom(double frame) const {
    const double k = std::ceil((frame - phase_) / period_);
    return phase_ + k * period_;
}

std::vector<BeatGrid::Trial> BeatGrid::Trials(const std::vector<float>& envelope, size_t from, size_t length,
                                              double low, double high, double step) const {
    std::vector<Trial> trials;
    for (double p = low; p <= high; p += step) {
        const std::vector<double> fold = Fold(envelope, from, length, p);
        double height = 0;
        for (size_t i = 0; i < fold.size(); ++i) height = std::max(height, Height(fold, i));
        trials.push_back({p, height});
    }
    return trials;
}

BeatGrid::Trial BeatGrid::Best(const std::vector<Trial>& trials, double fallback) {
    Trial best{fallback, -1};
    for (const Trial& t : trials)
        if (t.height > best.height) best = t;
    return best;
}

std::vector<double> BeatGrid::Peaks(const std::vector<Trial>& trials) {
    std::vector<Trial> peaks;
    const double strongest = Best(trials, 0).height;
    for (size_t i = 0; i < trials.size(); ++i) {
        const double h = trials[i].height;
        const bool peak = (i == 0 || h >= trials[i - 1].height) && (i + 1 == trials.size() || h > trials[i + 1].height);
        if (peak && h >= kRefinedShare * strongest) peaks.push_back(trials[i]);
    }
    std::sort(peaks.begin(), peaks.end(), [](const Trial& a, const Trial& b) { return a.height > b.height; });
    if (peaks.size() > kRefinedPeriods) peaks.resize(kRefinedPeriods);
    std::vector<double> periods;
    for (const Trial& t : peaks) periods.push_back(t.period);
    return periods;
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
    // Two bins past the end catch what falls beyond the last one (a place within the period rounds to
    // at most `bins`) and are wrapped onto the first ones afterwards: no modulo per frame.
    std::vector<double> fold(bins + 2, 0.0);
    const double scale = static_cast<double>(bins) / period;
    double within = std::fmod(static_cast<double>(from), period);  // the frame's place within its period
    for (size_t n = from; n < from + length; ++n) {
        const float v = envelope[n];
        const double x = within * scale;
        const auto i = static_cast<size_t>(x);
        const double w = x - static_cast<double>(i);
        fold[i] += v * (1 - w);
        fold[i + 1] += v * w;
        within += 1;
        if (within >= period) within -= period;
    }
    fold[0] += fold[bins];
    fold[1] += fold[bins + 1];
    fold.resize(bins);
    return fold;
}

}  // namespace engine
