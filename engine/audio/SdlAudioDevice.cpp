/*
 * Lets SDL's audio thread pull blocks from the mixer and tells the mixer how much of its output
 * has been heard. Open creates the device paused, readies the mixer and then unpauses; each
 * callback reports the played count before it mixes the next block. Close ends the callbacks
 * before it drops the mixer, so the callback uses mixer_ without a null test.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerGuard.h"

namespace engine {

bool SdlAudioDevice::Open(Mixer& mixer) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: SDL audio unavailable: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames_);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // Both must be set before the unpause below, because the callback reads them from SDL's
    // thread.
    mixer_ = &mixer;
    lastBlock_ = 0;
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer stays at its rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &obtained_, 0);
    if (device_ == 0) {
        Log::Warning(std::string("Audio: cannot open an SDL audio device: ") + SDL_GetError());
        mixer_ = nullptr;
        // Balances the SDL_InitSubSystem above; Close would not, as it returns early while device_
        // is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer.SetInterpolated(true);
    SDL_PauseAudioDevice(device_, 0);
    Log::Info("Audio: SDL device \"" + name() + "\", " + std::to_string(obtained_.freq) + " Hz, " +
              std::to_string(obtained_.samples) + " frames per buffer (" +
              std::to_string(latencySeconds() * 1000.0) + " ms)");
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
    if (mixer_) mixer_->SetInterpolated(false);
    mixer_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudioDevice::name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver ? driver : "none";
}

double SdlAudioDevice::latencySeconds() const {
    return obtained_.freq > 0 ? static_cast<double>(obtained_.samples) / obtained_.freq : 0.0;
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    // Read before Mix adds this block. With 1024 frames mixed and a last block of 512, 512 have
    // been heard and the other 512 are playing.
    const int64_t played = std::max<int64_t>(device->mixer_->framesMixed() - device->lastBlock_, 0);
    device->played_.store(played);
    device->playedAt_.store(
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
    device->mixer_->ReportPlayed(played);
    device->lastBlock_ = frames;
    // SDL's own thread: a throw must not unwind into it. That buffer plays silence; the log says so once.
    std::string failure =
        WorkerGuard::Run([&] { device->mixer_->Mix(reinterpret_cast<float*>(stream), frames); });
    if (!failure.empty()) {
        // The mix may have stopped halfway, so the whole buffer is cleared; all-zero bytes are
        // 0.0f samples.
        std::memset(stream, 0, static_cast<size_t>(bytes));
        if (!device->mixFailed_.exchange(true))
            WorkerGuard::Run([&] { Log::Error("Audio: mixing failed, playing silence: " + failure); });
    }
    device->callbacks_.fetch_add(1);
}

}  // namespace engine
