#pragma once
// Output for headless runs: no sound, a virtual clock. Each frame consumes exactly that frame's share
// of samples (fractions carried over), so after N frames at 60 fps a source started at 0 is at N/60 s.
// It can hold some output before "playing" it, as a sound card's buffer does (`queueFrames`): the
// mixer then runs that far ahead of what is heard, exactly and repeatably.
#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
  public:
    explicit NullAudioDevice(int queueFrames = 0) : queue_(queueFrames > 0 ? queueFrames : 0) {}

    /* LIFECYCLE */
    bool Open(Mixer& mixer) override;  // hands the mixer's first queueFrames over at once
    void Close() override { mixer_ = nullptr; }

    /* FRAME */
    void EndFrame(double seconds) override { Advance(seconds); }
    void Advance(double seconds);        // plays this much output, rendering none
    void AdvanceFrames(int64_t frames);  // the same, in output frames

    /* INFO */
    std::string name() const override { return "null"; }
    double latencySeconds() const override;
    int64_t framesPlayed() const override { return played_; }
    int64_t framesConsumed() const { return consumed_; }  // played since it was opened

    static constexpr int kBlock = 1024;  // output frames mixed per step

  private:
    void Fill();  // hands the mixer's output over until queue_ frames wait unplayed

    int queue_;
    Mixer* mixer_ = nullptr;
    double carry_ = 0;  // fraction of a frame not yet consumed
    int64_t consumed_ = 0;
    int64_t played_ = 0;  // in the mixer's count
    int64_t handed_ = 0;  // likewise: output taken from the mixer
};

}  // namespace engine
