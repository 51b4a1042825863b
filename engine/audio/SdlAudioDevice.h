#pragma once
// Real output through an SDL audio device: stereo float at the mixer's rate, a small buffer (512
// frames by default, about 11.6 ms). SDL converts if the hardware wants another format. When SDL
// asks for a buffer, the one handed over before is playing: everything mixed before that one has
// been heard, which is what the device reports to the mixer's clock.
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
    int64_t framesPlayed() const override { return played_.load(); }
    double playedAt() const { return playedAt_.load(); }  // steady seconds of that count's callback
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
    std::atomic<int64_t> played_{0};
    std::atomic<double> playedAt_{0};
    int lastBlock_ = 0;  // device thread: frames of the buffer handed over last, playing now
    std::atomic<bool> mixFailed_{false};  // the log has told of a failed mix
};

}  // namespace engine
