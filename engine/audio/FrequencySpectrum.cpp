#include "engine/audio/FrequencySpectrum.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "engine/audio/analysis/RealFft.h"

namespace engine {

namespace {

double WindowAt(FftWindow window, size_t i, size_t n) {
    const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
    switch (window) {
        case FftWindow::Hanning:
            return 0.5 - 0.5 * std::cos(x);
        case FftWindow::Blackman:
            return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2 * x);
        case FftWindow::Rectangular:
            break;
    }
    return 1.0;
}

}  // namespace

void FrequencySpectrum::Compute(std::vector<float> block, float* bands, int bandCount, FftWindow window) {
    size_t n = 1;
    while (n * 2 <= block.size()) n *= 2;
    if (bandCount <= 0) return;
    if (n < 2 || static_cast<size_t>(bandCount) > n / 2) {
        for (int i = 0; i < bandCount; ++i) bands[i] = 0.0f;
        return;
    }
    RealFft fft(static_cast<int>(n));
    double power = 0;                        // sum of squared window weights
    const size_t offset = block.size() - n;  // the most recent n samples
    for (size_t i = 0; i < n; ++i) {
        const double w = WindowAt(window, i, n);
        power += w * w;
        fft.signal()[i] = static_cast<float>(block[offset + i] * w);
    }
    fft.Forward();
    const std::complex<float>* bins = fft.spectrum();
    // By Parseval, a sine of amplitude A puts A^2/4 * n * power into its side of the spectrum, so
    // this scale reads A back from a band's energy whatever the window.
    const double scale = 2.0 / std::sqrt(static_cast<double>(n) * power);
    const size_t half = n / 2;
    for (int b = 0; b < bandCount; ++b) {
        const size_t from = half * b / bandCount, to = half * (b + 1) / bandCount;
        double energy = 0;
        for (size_t k = from; k < to; ++k) energy += std::norm(std::complex<double>(bins[k]));
        bands[b] = static_cast<float>(std::sqrt(energy) * scale);
    }
}

int FrequencySpectrum::BandOf(double hz, int bandCount, int sampleRate) {
    const int band = static_cast<int>(hz / (sampleRate / 2.0) * bandCount);
    return band < 0 ? 0 : band >= bandCount ? bandCount - 1 : band;
}

}  // namespace engine
