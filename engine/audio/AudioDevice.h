#pragma once
// The audio output seam: something that pulls mixed samples from the mixer. The SDL device plays
// them; the null device consumes exactly the samples of the frames the game has run. Each device
// tells the mixer how much of what it was handed has been played, so positions are those heard.
#include <cstdint>
#include <string>

namespace engine {

class Mixer;

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    /* LIFECYCLE */
    virtual bool Open(Mixer& mixer) = 0;  // starts pulling from mixer; false if it cannot
    virtual void Close() = 0;             // stops pulling; the mixer keeps its state

    /* FRAME */
    virtual void EndFrame(double /*seconds*/) {}  // the game finished a frame of that length

    /* INFO */
    virtual std::string name() const = 0;
    virtual double latencySeconds() const = 0;  // output held by the device before it is heard
    virtual int64_t framesPlayed() const = 0;   // output frames heard so far, in the mixer's count
};

}  // namespace engine
