#pragma once
// How strongly new sound starts at each moment of a mono signal: the positive spectral flux of a
// log-compressed short-time spectrum, one value per hop. Note and drum onsets make its peaks, steady
// tones and silence stay near zero.
#include <atomic>
#include <vector>

namespace engine {

class OnsetEnvelope {
  public:
    /* ANALYSIS */
    // False when cancel was set during the analysis (the envelope is then incomplete).
    bool Compute(const std::vector<float>& mono, int sampleRate, const std::atomic<bool>* cancel);

    /* RESULT */
    const std::vector<float>& strength() const { return strength_; }  // one value per frame, >= 0
    double frameRate() const { return frameRate_; }                     // frames per second
    double SecondsAt(double frame) const { return frame / frameRate_ + latencySec_; }  // onset time
    double FrameAt(double seconds) const { return (seconds - latencySec_) * frameRate_; }

    static constexpr int kWindow = 1024;  // samples per spectrum
    static constexpr int kHop = 128;      // samples between spectra

  private:
    std::vector<float> strength_;
    double frameRate_ = 1;
    double latencySec_ = 0;  // when the onset that peaks at frame 0 began, seconds
};

}  // namespace engine
