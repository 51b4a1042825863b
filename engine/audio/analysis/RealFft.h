#pragma once
// Forward and inverse discrete Fourier transforms of n real values (FFTW, single precision), on
// buffers the object owns. One object serves one thread; several may be made and run at once.
#include <complex>

struct fftwf_plan_s;

namespace engine {

class RealFft {
  public:
    explicit RealFft(int n);
    ~RealFft();
    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    /* BUFFERS */
    int size() const { return n_; }
    float* signal() { return signal_; }                      // n values
    std::complex<float>* spectrum() { return spectrum_; }    // n / 2 + 1 bins

    /* TRANSFORMS */
    void Forward();  // signal to spectrum
    void Inverse();  // spectrum to signal, scaled by n; the spectrum is overwritten

  private:
    int n_;
    float* signal_;
    std::complex<float>* spectrum_;
    fftwf_plan_s* forward_ = nullptr;
    fftwf_plan_s* inverse_ = nullptr;
};

}  // namespace engine
