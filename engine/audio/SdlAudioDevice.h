#pragma once
// Real output through an SDL audio device: stereo float at the mixer's rate, a small buffer (512
// frames by default, about 11.6 ms). SDL converts if the hardware wants another format.
#include <SDL.h>

#include <atomic>
#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice : public AudioDevice {
  public:
    explicit SdlAudioDevice(int bufferFrames = kDefaultBufferFrames) : bufferFrames_(bufferFrames) {}
    ~SdlAudioDevice() override { Close(); }

    /* LIFECYCLE */
    bool Open(Mixer& mixer) override;  // opens the default device; false (logged) if SDL cannot
    void Close() override;

    /* INFO */
    std::string name() const override;       // SDL driver name
    double latencySeconds() const override;  // obtained buffer frames / rate
    int bufferFrames() const { return obtained_.samples; }
    int64_t callbacks() const { return callbacks_.load(); }  // blocks delivered so far

    static constexpr int kDefaultBufferFrames = 512;

  private:
    static void Callback(void* self, Uint8* stream, int bytes);

    int bufferFrames_;
    Mixer* mixer_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec obtained_{};
    std::atomic<int64_t> callbacks_{0};
    std::atomic<bool> mixFailed_{false};  // the log has told of a failed mix
};

}  // namespace engine
