#include "engine/audio/analysis/OnsetEnvelope.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/analysis/RealFft.h"

namespace engine {

namespace {

// Spectra `kLag` hops apart are compared: neighbouring windows overlap so much that the change
// between them is small and noisy.
constexpr int kLag = 2;
// Log compression: quiet and loud onsets count alike, and a steady tone's ripple counts little.
constexpr float kCompression = 100.0f;

// log(1 + x) for x >= 0 within about 1e-6, in plain arithmetic so that a loop over a spectrum runs
// on vector units (the library's log1p is a call per value and was half the analysis time): 1 + x
// is split into 2^e * m with m in [1, 2), and log m = 2 artanh(t), t = (m - 1) / (m + 1) < 1/3, by
// the odd series of artanh up to t^9.
float CompressedLog(float x) {
    const float y = 1.0f + x;
    const auto bits = std::bit_cast<uint32_t>(y);
    const auto exponent = static_cast<float>(static_cast<int32_t>(bits >> 23) - 127);  // y >= 1: no sign bit
    const float m = std::bit_cast<float>((bits & 0x007fffffu) | 0x3f800000u);
    const float t = (m - 1.0f) / (m + 1.0f), t2 = t * t;
    const float series = t * (2.0f + t2 * (2.0f / 3 + t2 * (2.0f / 5 + t2 * (2.0f / 7 + t2 * (2.0f / 9)))));
    return exponent * std::numbers::ln2_v<float> + series;
}

}  // namespace

bool OnsetEnvelope::Compute(const std::vector<float>& mono, int sampleRate, const std::atomic<bool>* cancel) {
    const int bins = kWindow / 2 + 1;
    frameRate_ = static_cast<double>(sampleRate) / kHop;
    // Frame f's window ends at sample f * kHop, so a note at the very start of the signal still rises
    // out of the silence before it. A click gives its largest rise once it is well inside the later of
    // the two windows compared.
    latencySec_ = (kHop * (kLag - 1) * 0.5 - kWindow * 0.5) / sampleRate;
    const auto size = static_cast<long long>(mono.size());
    const long long frames = size / kHop + 1;
    strength_.assign(static_cast<size_t>(frames), 0.0f);

    std::vector<float> window(kWindow);
    for (int i = 0; i < kWindow; ++i)
        window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / kWindow));
    RealFft fft(kWindow);
    std::vector<std::vector<float>> history(kLag + 1, std::vector<float>(bins, 0.0f));
    const float scale = kCompression * 2.0f / kWindow;
    for (long long f = 0; f < frames; ++f) {
        if (cancel && (f & 1023) == 0 && cancel->load(std::memory_order_relaxed)) return false;
        const long long first = f * kHop - kWindow;  // the window's first sample; outside the signal is silence
        const auto inside = static_cast<int>(std::clamp(-first, 0LL, static_cast<long long>(kWindow)));
        const auto end = static_cast<int>(std::clamp(size - first, static_cast<long long>(inside),
                                                     static_cast<long long>(kWindow)));
        float* in = fft.signal();
        std::fill(in, in + inside, 0.0f);
        const float* samples = mono.data() + (first + inside);
        for (int i = inside; i < end; ++i) in[i] = samples[i - inside] * window[i];
        std::fill(in + end, in + kWindow, 0.0f);
        fft.Forward();
        const std::complex<float>* spectrum = fft.spectrum();
        std::vector<float>& now = history[f % (kLag + 1)];
        const std::vector<float>& before = history[(f + 1) % (kLag + 1)];  // kLag frames ago
        for (int k = 0; k < bins; ++k) {
            // sqrt, not hypot: samples within ±1 cannot overflow, and hypot is slow
            const float re = spectrum[k].real(), im = spectrum[k].imag();
            now[k] = CompressedLog(scale * std::sqrt(re * re + im * im));
        }
        float flux = 0;
        for (int k = 0; k < bins; ++k) flux += std::max(0.0f, now[k] - before[k]);
        strength_[f] = flux;
    }
    return true;
}

}  // namespace engine
