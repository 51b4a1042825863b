/*
 * Shows the driver the settings tab and the audio-sync state, and plays timed taps into the sync
 * popup. SettingsState and SyncState build their JSON from whichever singletons exist, so some
 * keys come and go with them. SyncTap is the one handler that advances the app: it steps frames
 * until the popup's click track reaches the chosen instant, taps, and answers with SyncState.
 */
#include "app/SettingsCommands.h"

#include <cmath>

#include "app/AppRuntime.h"
#include "app/Driver.h"
#include "engine/platform/DriverCommands.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/data/Configuration.h"
#include "game/data/AudioSync.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Spawner.h"
#include "game/ui/settings/AudioSyncPopup.h"
#include "game/ui/settings/SettingList.h"

using engine::DriverCommands;
using engine::DriverError;
using nlohmann::json;

namespace {

const char* StepName(AudioSyncPopup::Step step) {
    switch (step) {
        // There is no default case, so a compiler that checks enum switches can point out a step
        // added without a name.
        case AudioSyncPopup::Step::Tapping: return "tapping";
        case AudioSyncPopup::Step::Result: return "result";
        case AudioSyncPopup::Step::Visual: return "visual";
    }
    return "";
}

json SyncState() {
    json state = {{"audioOffset", AudioSync::AudioOffset()},
                  {"visualOffset", AudioSync::VisualOffset()},
                  {"latency", AudioSync::Latency()},
                  {"open", AudioSyncPopup::instance != nullptr}};
    // These two keys appear only when a game controller and a music player both exist. They are
    // read back to back with no frame between, so a script can compare them.
    if (GameController::controller && SuperpoweredSDK::instance) {
        state["musicPosition"] = SuperpoweredSDK::instance->GetPosition();
        state["runClock"] = Spawner::GetMusicTime();
    }
    if (const AudioSyncPopup* popup = AudioSyncPopup::instance) {
        state["step"] = StepName(popup->step());
        state["taps"] = popup->taps();
        state["tapClock"] = popup->TapClock();
        state["markClock"] = popup->MarkClock();
        // The result keys are added only once the popup has a result. Offset and spread are kept
        // in seconds: 0.035 is reported as 35 ms.
        if (popup->result()) {
            state["offsetMs"] = popup->result()->offset * 1000;
            state["spreadMs"] = popup->result()->spread * 1000;
            state["dropped"] = popup->result()->dropped;
        }
    }
    return state;
}

// Runs frames until the click track reaches MS after its next click, then taps at that instant:
// frames fall every 1/60 s, so the tap is placed where the script says, not on the frame. (In a
// window the track plays in real time while driven frames run faster: the frames allowed cover it.)
json SyncTap(const DriverCommands::Args& args) {
    const double ms = DriverCommands::NumberArg(args, 0, "MS");
    // A negative MS taps ahead of the click. NaN would pass the size test, hence isfinite.
    if (!std::isfinite(ms) || std::abs(ms) > 240) throw DriverError("synctap needs MS within -240..240");
    AudioSyncPopup* popup = AudioSyncPopup::instance;
    if (!popup) throw DriverError("the audio sync popup is not open");
    if (popup->step() != AudioSyncPopup::Step::Tapping) throw DriverError("the audio sync test is not taking taps");
    // Taken once, before any frame runs, so the target stays put while the track moves on. With
    // the next click at 4.0 s, an MS of -30 gives 3.97.
    const double at = popup->NextClick() + ms / 1000;
    // A frame may close the popup, so the instance is tested before the pointer is used again,
    // both here and after the loop.
    for (int frames = 0; AudioSyncPopup::instance && popup->TapClock() < at; ++frames) {
        // At 1/60 s a frame this allows about ten seconds; without a limit, a track that stands
        // still would hang the driver.
        if (frames > 600) throw DriverError("the click track does not move");
        AppRuntime::StepFrame(Driver::kFrameSeconds);
    }
    if (!AudioSyncPopup::instance) throw DriverError("the audio sync popup closed");
    // Passes the wanted instant, not the clock's reading: if the loop stopped at 3.98 for a target
    // of 3.97, the tap still counts at 3.97.
    popup->Tap(at);
    return SyncState();
}

// A missing button becomes JSON null, which a script can tell from a button whose image is
// disabled. A missing "Off" child reads as false.
json SwitchState(const engine::Image* button) {
    if (!button) return nullptr;
    const engine::Transform& t = button->gameObject()->transform();
    const engine::Transform* caption = t.Find("Text");
    const engine::Transform* off = t.Find("Off");
    return {{"image", button->enabled()},
            {"off", off && off->gameObject()->activeSelf()},
            {"caption", caption ? caption->gameObject()->GetComponent<engine::Text>()->text : ""}};
}

// The settings tab (when built) and what the switches act on: the music player and the effects.
json SettingsState() {
    // A key that is absent means its object does not exist, while false means it exists and is
    // off.
    json state = json::object();
    if (const Configuration* config = Configuration::instance)
        state.update({{"musicOn", config->MusicIsOn()}, {"soundOn", config->SoundIsOn()}, {"noAds", config->isNoAds}});
    state["languageId"] = Configuration::GetLanguageID().value_or("");
    if (const SettingList* list = SettingList::instance) {
        // The list can exist while its tab is hidden, so the switches are reported either way and
        // `shown` tells the two cases apart.
        state["shown"] = list->gameObject()->activeInHierarchy();
        state["music"] = SwitchState(list->music);
        state["sound"] = SwitchState(list->sound);
        state["langText"] = list->langText ? list->langText->text : "";
        state["version"] = list->versionText ? list->versionText->text : "";
    }
    if (const SuperpoweredSDK* music = SuperpoweredSDK::instance)
        state.update({{"musicPlaying", music->IsPlaying()}, {"musicVolume", music->GetVolume()}});
    if (const SoundManager* sound = SoundManager::instance; sound && sound->source())
        state["effectsPlaying"] = sound->source()->oneShotsPlaying();
    return state;
}

}  // namespace

void SettingsCommands::Register() {
    DriverCommands::Register("settings", [](const DriverCommands::Args&) { return SettingsState(); });
    DriverCommands::Register("sync", [](const DriverCommands::Args&) { return SyncState(); });
    DriverCommands::Register("synctap", SyncTap);
}
