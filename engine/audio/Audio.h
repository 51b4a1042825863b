#pragma once
// The audio system's front door for the frame loop: picks the output device, owns the mixer every
// source plays through, advances the null device by the frame's time, and completes clip loads.
#include <memory>

namespace engine {

class AudioDevice;
class Mixer;

enum class AudioDeviceKind { Sdl, Null };

class Audio {
  public:
    /* LIFECYCLE */
    static bool Init(AudioDeviceKind kind);  // false if SDL fails (then the null device is used)
    static void Shutdown();                  // closes the device; sources keep their state

    /* FRAME (main thread, once per frame) */
    static void PollLoads();               // completes clip loads finished on worker threads
    static void EndFrame(double seconds);  // the null device consumes this frame's samples

    /* ACCESS */
    static Mixer& mixer();         // exists with or without a device
    static AudioDevice* device();  // null before Init
    static AudioDeviceKind kind();
};

}  // namespace engine
