#pragma once
// Output for headless runs: no sound, a virtual clock. Each frame consumes exactly that frame's share
// of samples (fractions carried over), so after N frames at 60 fps a source started at 0 is at N/60 s.
#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
  public:
    /* LIFECYCLE */
    bool Open(Mixer& mixer) override;
    void Close() override { mixer_ = nullptr; }

    /* FRAME */
    void EndFrame(double seconds) override { Advance(seconds); }
    void Advance(double seconds);        // moves the mixer on by this much output, rendering none
    void AdvanceFrames(int64_t frames);  // the same, in output frames

    /* INFO */
    std::string name() const override { return "null"; }
    double latencySeconds() const override { return 0.0; }
    int64_t framesConsumed() const { return consumed_; }

    static constexpr int kBlock = 1024;  // output frames mixed per step

  private:
    Mixer* mixer_ = nullptr;
    double carry_ = 0;  // fraction of a frame not yet consumed
    int64_t consumed_ = 0;
};

}  // namespace engine
