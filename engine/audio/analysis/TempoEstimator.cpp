#include "engine/audio/analysis/TempoEstimator.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/audio/analysis/RealFft.h"

namespace engine {

void TempoEstimator::Compute(const std::vector<float>& envelope, double frameRate, double minBpm,
                             double maxBpm) {
    frameRate_ = frameRate;
    bpm_ = 0;
    bestComb_ = 0;
    autocorrelation_.clear();
    const double maxPeriod = 60.0 * frameRate / minBpm;
    const size_t n = envelope.size();
    // The autocorrelation is trusted up to half the envelope: a short piece gets fewer comb teeth, so
    // a few seconds of music still give a tempo.
    teeth_ = static_cast<int>(std::clamp(std::floor((static_cast<double>(n) / 2 - 2) / maxPeriod), 0.0,
                                         static_cast<double>(kCombTeeth)));
    if (teeth_ < 1) return;
    const size_t lags = static_cast<size_t>(std::ceil(maxPeriod * teeth_)) + 2;
    autocorrelation_.assign(lags, 0.0);

    double mean = 0;
    for (float v : envelope) mean += v;
    mean /= static_cast<double>(n);
    // By the transform: the autocorrelation is the inverse of the power spectrum of the envelope,
    // padded with zeros to a power of two at least twice its length so the lags do not wrap around.
    int size = 1;
    while (static_cast<size_t>(size) < 2 * n) size *= 2;
    RealFft fft(size);
    float* signal = fft.signal();
    for (size_t i = 0; i < n; ++i) signal[i] = static_cast<float>(envelope[i] - mean);
    std::fill(signal + n, signal + size, 0.0f);
    fft.Forward();
    std::complex<float>* spectrum = fft.spectrum();
    for (int k = 0; k <= size / 2; ++k) spectrum[k] = std::norm(spectrum[k]);
    fft.Inverse();
    for (size_t lag = 0; lag < lags; ++lag)
        autocorrelation_[lag] = signal[lag] / (static_cast<double>(size) * static_cast<double>(n - lag));
    const double energy = autocorrelation_[0];
    if (energy <= 0) return;  // a flat envelope: no pulse at all
    for (double& a : autocorrelation_) a /= energy;

    // Quarter-frame steps, so the comb's far teeth fall on their peaks.
    double best = 0;
    for (double period = 60.0 * frameRate / maxBpm; period <= maxPeriod; period += 0.25) {
        const double comb = Comb(period);
        bestComb_ = std::max(bestComb_, comb);
        const double octaves = std::log2(60.0 * frameRate / period / kPriorCentreBpm) / kPriorOctaves;
        const double score = comb * std::exp(-0.5 * octaves * octaves);
        if (score > best) {
            best = score;
            bpm_ = 60.0 * frameRate / period;
        }
    }
    if (bpm_ > 0) PreferBetterTriple(minBpm, maxBpm);
}

// The prior settles between octaves, not between a duple and a triple reading of the rhythm: a tempo
// 3/2 or 2/3 of the chosen one that the music supports clearly better is taken instead.
void TempoEstimator::PreferBetterTriple(double minBpm, double maxBpm) {
    const double chosen = bpm_;
    double evidence = Comb(60.0 * frameRate_ / chosen) * kTripleMargin;
    for (double ratio : {1.5, 2.0 / 3.0}) {
        const double other = chosen * ratio;
        if (other < minBpm || other > maxBpm) continue;
        const double e = Comb(60.0 * frameRate_ / other);
        if (e > evidence) {
            evidence = e;
            bpm_ = other;
        }
    }
}

double TempoEstimator::Evidence(double bpm) const {
    if (bpm <= 0 || bestComb_ <= 0) return 0;
    return std::clamp(Comb(60.0 * frameRate_ / bpm) / bestComb_, 0.0, 1.0);
}

double TempoEstimator::Comb(double period) const {
    double sum = 0;
    for (int m = 1; m <= teeth_; ++m) sum += std::max(0.0, PeakNear(period * m));
    return sum / teeth_;
}

double TempoEstimator::PeakNear(double lag) const {
    const auto from = static_cast<long long>(std::floor(lag - 1)), to = static_cast<long long>(std::ceil(lag + 1));
    double peak = 0;
    for (long long i = std::max(1LL, from); i <= to && i < static_cast<long long>(autocorrelation_.size()); ++i)
        peak = std::max(peak, autocorrelation_[static_cast<size_t>(i)]);
    return peak;
}

}  // namespace engine
