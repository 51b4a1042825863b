/*
 * Measures a span of rendered stereo audio: its loudness, how its spectral power divides into
 * three bands, and how much of the tonal power fits a key. Analyse takes the loudness from RmsDb
 * and the rest from windowed spectra of the mono mix, summed over the span. Both clamp the span to
 * the buffer in the same way and keep nothing between calls.
 */
#include "tools/content/lib/Analysis.h"

#include <algorithm>
#include <complex>

#include "engine/audio/analysis/RealFft.h"

namespace content {

double RmsDb(const Stereo& pcm, double t0, double t1) {
    size_t a = static_cast<size_t>(std::max<int64_t>(0, SecondsToSample(t0)));
    size_t b = std::min(pcm.size(), static_cast<size_t>(std::max<int64_t>(0, SecondsToSample(t1))));
    double sum = 0;
    for (size_t n = a; n < b; ++n) sum += double(pcm.l[n]) * pcm.l[n] + double(pcm.r[n]) * pcm.r[n];
    // An empty or reversed span gives the same -120 dB that the 1e-12 floor gives for silence, and
    // returns before the unsigned b - a could be zero or wrap.
    if (b <= a) return -120;
    return 10.0 * std::log10(std::max(sum / (2.0 * (b - a)), 1e-12));
}

AudioStats Analyse(const Stereo& pcm, double t0, double t1, int tonic, bool minor) {
    static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    AudioStats s;
    s.rmsDb = RmsDb(pcm, t0, t1);
    const size_t N = 8192;
    size_t a = static_cast<size_t>(std::max<int64_t>(0, SecondsToSample(t0)));
    size_t b = std::min(pcm.size(), static_cast<size_t>(std::max<int64_t>(0, SecondsToSample(t1))));
    double bands[3] = {0, 0, 0}, weighted = 0, total = 0, chroma[12] = {};
    engine::RealFft fft(static_cast<int>(N));
    // Hann windows overlap by half. A span shorter than one window, about 0.19 s, runs no pass and
    // leaves the shares at 0; a tail too short for a window is ignored.
    for (size_t start = a; start + N <= b; start += N / 2) {
        for (size_t i = 0; i < N; ++i) {
            double w = 0.5 - 0.5 * std::cos(kTwoPi * i / (N - 1));
            fft.signal()[i] = static_cast<float>(w * 0.5 * (pcm.l[start + i] + pcm.r[start + i]));
        }
        fft.Forward();
        for (size_t k = 1; k < N / 2; ++k) {
            double hz = double(k) * kSampleRate / N;
            double p = std::norm(std::complex<double>(fft.spectrum()[k]));
            bands[hz < 150 ? 0 : hz < 2000 ? 1 : 2] += p;
            weighted += p * hz;
            total += p;
            if (hz >= 200 && hz <= 2000) {
                // Rounds to the nearest MIDI note: 440 Hz gives 69, and 69 % 12 is pitch class 9,
                // A.
                int pc = static_cast<int>(std::lround(12.0 * std::log2(hz / 440.0) + 69.0)) % 12;
                chroma[pc] += p;
            }
        }
    }
    if (total > 0) {
        s.lowShare = bands[0] / total;
        s.midShare = bands[1] / total;
        s.highShare = bands[2] / total;
        s.centroidHz = weighted / total;
    }
    double all = 0, inKey = 0;
    for (int pc = 0; pc < 12; ++pc) all += chroma[pc];
    for (int d = 0; d < 7; ++d) inKey += chroma[(tonic + (minor ? kMinor[d] : kMajor[d])) % 12];
    s.inKey = all > 0 ? inKey / all : 0;
    return s;
}

}  // namespace content
