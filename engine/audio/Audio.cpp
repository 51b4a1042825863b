#include "engine/audio/Audio.h"

#include "engine/audio/AudioLoader.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"

namespace engine {

namespace {
std::unique_ptr<AudioDevice> g_device;
AudioDeviceKind g_kind = AudioDeviceKind::Null;
}  // namespace

Mixer& Audio::mixer() {
    static Mixer mixer;
    return mixer;
}

bool Audio::Init(AudioDeviceKind kind) {
    Shutdown();
    if (kind == AudioDeviceKind::Sdl) {
        auto sdl = std::make_unique<SdlAudioDevice>();
        if (sdl->Open(mixer())) {
            g_device = std::move(sdl);
            g_kind = AudioDeviceKind::Sdl;
            return true;
        }
    }
    g_device = std::make_unique<NullAudioDevice>();
    g_device->Open(mixer());
    g_kind = AudioDeviceKind::Null;
    return kind == AudioDeviceKind::Null;
}

void Audio::Shutdown() {
    if (g_device) g_device->Close();
    g_device.reset();
}

void Audio::PollLoads() { AudioLoader::Instance().Poll(); }

void Audio::EndFrame(double seconds) {
    if (g_device) g_device->EndFrame(seconds);
}

AudioDevice* Audio::device() { return g_device.get(); }

AudioDeviceKind Audio::kind() { return g_kind; }

}  // namespace engine
