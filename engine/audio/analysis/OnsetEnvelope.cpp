#include "engine/audio/analysis/OnsetEnvelope.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

namespace engine {

namespace {

// FFTW's planner is not thread safe; executing a plan is.
std::mutex& PlannerMutex() {
    static std::mutex m;
    return m;
}

struct FftwFree {
    void operator()(void* p) const { fftwf_free(p); }
};

class RealFft {
  public:
    explicit RealFft(int n)
        : in_(static_cast<float*>(fftwf_malloc(sizeof(float) * n))),
          out_(static_cast<fftwf_complex*>(fftwf_malloc(sizeof(fftwf_complex) * (n / 2 + 1)))) {
        std::lock_guard lock(PlannerMutex());
        plan_ = fftwf_plan_dft_r2c_1d(n, in_.get(), reinterpret_cast<fftwf_complex*>(out_.get()),
                                      FFTW_ESTIMATE);
    }
    ~RealFft() {
        std::lock_guard lock(PlannerMutex());
        fftwf_destroy_plan(plan_);
    }
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    float* input() { return in_.get(); }
    const fftwf_complex* Run() {
        fftwf_execute(plan_);
        return reinterpret_cast<const fftwf_complex*>(out_.get());
    }

  private:
    std::unique_ptr<float, FftwFree> in_;
    std::unique_ptr<void, FftwFree> out_;
    fftwf_plan plan_ = nullptr;
};

// Spectra `kLag` hops apart are compared: neighbouring windows overlap so much that the change
// between them is small and noisy.
constexpr int kLag = 2;
// Log compression: quiet and loud onsets count alike, and a steady tone's ripple counts little.
constexpr float kCompression = 100.0f;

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
        float* in = fft.input();
        for (int i = 0; i < kWindow; ++i) {
            const long long at = first + i;
            in[i] = at >= 0 && at < size ? mono[static_cast<size_t>(at)] * window[i] : 0.0f;
        }
        const fftwf_complex* spectrum = fft.Run();
        std::vector<float>& now = history[f % (kLag + 1)];
        const std::vector<float>& before = history[(f + 1) % (kLag + 1)];  // kLag frames ago
        float flux = 0;
        for (int k = 0; k < bins; ++k) {
            // sqrt, not hypot: samples within ±1 cannot overflow, and hypot is slow
            const float re = spectrum[k][0];
            const float im = spectrum[k][1];
            now[k] = std::log1p(scale * std::sqrt(re * re + im * im));
            flux += std::max(0.0f, now[k] - before[k]);
        }
        strength_[f] = flux;
    }
    return true;
}

}  // namespace engine
