/*
 * Keeps one mixer for the life of the process and swaps the output device that pulls from it. Init
 * closes the old device, tries SDL when asked and falls back to the null device; EndFrame then
 * passes the device the frame's time, and Shutdown removes it while the mixer stays.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioLoader.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

namespace {

// One object, so the device (whose callback reads the mixer) is always destroyed before the mixer.
struct State {
    // The mixer must stay declared above device, because members are destroyed in reverse order.
    Mixer mixer;
    std::unique_ptr<AudioDevice> device;
    AudioDeviceKind kind = AudioDeviceKind::Null;
    ~State() {
        if (device) device->Close();
    }
};

State& S() {
    static State state;
    return state;
}

}  // namespace

Mixer& Audio::mixer() { return S().mixer; }

bool Audio::Init(AudioDeviceKind kind) {
    Shutdown();
    if (kind == AudioDeviceKind::Sdl) {
        auto sdl = std::make_unique<SdlAudioDevice>();
        if (sdl->Open(mixer())) {
            S().device = std::move(sdl);
            S().kind = AudioDeviceKind::Sdl;
            return true;
        }
    }
    S().device = std::make_unique<NullAudioDevice>();
    S().device->Open(mixer());
    S().kind = AudioDeviceKind::Null;
    return kind == AudioDeviceKind::Null;
}

void Audio::Shutdown() {
    if (S().device) S().device->Close();
    S().device.reset();
}

void Audio::PollLoads() { AudioLoader::Instance().Poll(); }

void Audio::EndFrame(double seconds) {
    if (S().device) S().device->EndFrame(seconds);
}

AudioDevice* Audio::device() { return S().device.get(); }

AudioDeviceKind Audio::kind() { return S().kind; }

}  // namespace engine
