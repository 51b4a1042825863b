/*
 * Both plans are bound once to the object's two buffers, so a caller fills one, runs a transform
 * and reads the other; planning takes a process-wide lock, transforms take none.
 */
#include "engine/audio/analysis/RealFft.h"

#include <fftw3.h>

#include <mutex>
#include <new>

namespace engine {

namespace {

// FFTW's planner is not thread safe; executing a plan is.
std::mutex& PlannerMutex() {
    static std::mutex m;
    return m;
}

template <typename T>
T* Allocate(int count) {
    void* p = fftwf_malloc(sizeof(T) * static_cast<size_t>(count));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
}

fftwf_complex* Bins(std::complex<float>* p) { return reinterpret_cast<fftwf_complex*>(p); }

}  // namespace

RealFft::RealFft(int n) : n_(n), signal_(Allocate<float>(n)), spectrum_(nullptr) {
    try {
        spectrum_ = Allocate<std::complex<float>>(n / 2 + 1);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the first buffer must be freed
        // here.
        fftwf_free(signal_);
        throw;
    }
    std::lock_guard lock(PlannerMutex());
    // FFTW_ESTIMATE chooses a plan without timing trial transforms, which keeps construction
    // cheap.
    forward_ = fftwf_plan_dft_r2c_1d(n, signal_, Bins(spectrum_), FFTW_ESTIMATE);
    inverse_ = fftwf_plan_dft_c2r_1d(n, Bins(spectrum_), signal_, FFTW_ESTIMATE);
}

RealFft::~RealFft() {
    {
        // Destroying a plan touches the planner's shared state too; the buffers need no lock, so
        // it ends with this block.
        std::lock_guard lock(PlannerMutex());
        fftwf_destroy_plan(forward_);
        fftwf_destroy_plan(inverse_);
    }
    fftwf_free(signal_);
    fftwf_free(spectrum_);
}

void RealFft::Forward() { fftwf_execute(forward_); }

void RealFft::Inverse() { fftwf_execute(inverse_); }

}  // namespace engine
