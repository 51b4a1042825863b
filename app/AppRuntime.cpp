#include "app/AppRuntime.h"

#include "app/Scenes.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/RunSummary.h"
#include "app/autoplay/SongLauncher.h"
#include "app/cards/ServiceCards.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"
#include "engine/physics/Physics.h"
#include "engine/core/Time.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Toast.h"
#include "engine/platform/UrlOpener.h"
#include "engine/services/HttpRemoteSettings.h"
#include "engine/services/Services.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/storage/Prefs.h"

using namespace engine;

namespace {

const char* FirstScene(const AppOptions& options) {
    if (!options.demo.empty()) return "Demo";
    if (SceneManager::IsRegistered("Startup")) return "Startup";
    return "Empty";
}

// Headless frames run far faster than real time, so a fetch of the tunables from this machine would
// race their 3 s fallback in game time; waiting for it gives every headless run the same values.
void WaitForLocalRemoteSettings() {
    constexpr double kLocalFetchWait = 5.0;
    auto* remote = dynamic_cast<HttpRemoteSettings*>(&Services::remoteSettings());
    if (remote && !remote->WaitForLocalFetch(kLocalFetchWait))
        Log::Warning("Remote settings from " + remote->address() +
                     " not in after 5 s; starting without them");
}

}  // namespace

void AppRuntime::Start(const AppOptions& options) {
    if (!options.dataDir.empty()) Application::SetDataFolder(options.dataDir);
    const std::string& data = Application::persistentDataPath();
    Log::SetFile(data + "/velmora.log");
    Log::Info("Velmora " + Application::version() + " starting; data folder " + data);
    if (options.seed) Random::InitState(*options.seed);
    if (!options.content.empty()) Application::SetContentUrl(options.content);
#ifdef VELMORA_DEFAULT_CONTENT_DIR
    Application::SetAssetsFolder(std::string(VELMORA_DEFAULT_CONTENT_DIR) + "/builtin");
#endif
    Screen::SetSize(options.width, options.height);

    Prefs::Open(data + "/settings.db");
    EncryptedPrefs::Open(data);
    FrameLoop::AddHook(FramePhase::EndOfFrame, "prefs", [] { Prefs::Save(); });
    Application::OnPause([](bool paused) {
        // As on a phone, a finger held down while the app goes away has not tapped and no longer
        // steers or drags: its touch ends here, cancelled.
        if (paused) Input::CancelPointer();
        Audio::mixer().SetHeld(paused);  // nothing sounds from an app in the background
        World::BroadcastApplicationPause(paused);
        Prefs::Save();
    });
    Application::OnQuit([] { World::BroadcastApplicationQuit(); });

    Physics::Install();
    Audio::Init(options.headless ? AudioDeviceKind::Null : AudioDeviceKind::Sdl);
    FrameLoop::AddHook(FramePhase::Input, "audio-loads", [] { Audio::PollLoads(); });
    FrameLoop::AddHook(FramePhase::EndOfFrame, "audio-clock",
                       [] { Audio::EndFrame(Time::unscaledDeltaTimeExact()); });

    FrameLoop::AddHook(FramePhase::EndOfFrame, "platform-timers", [] {
        Toast::Update(Time::unscaledDeltaTime());
        // An advert on screen when the app went away plays on only once the player is back.
        if (!Application::isPaused()) Services::adverts().Update(Time::unscaledDeltaTime());
    });
    if (options.headless) UrlOpener::SetLaunching(false);  // no browser windows from headless runs

    RegisterScenes();
    ServiceCards::Create();  // the advert and purchase cards, above every screen
    SceneManager::LoadSceneNow(FirstScene(options));
    if (options.headless) WaitForLocalRemoteSettings();
    if (!options.song.empty()) SongLauncher::Begin(options.song, options.theme, options.headless);
    if (options.autoplay) {
        AutoplayBot::Install(options.autoplayMiss);
        RunSummary::Install(options.endless);
    }
}

void AppRuntime::Stop() {
    Application::RaiseQuit();  // every way out (window closed, exit popup, driver quit, last frame)
    Prefs::Save();
    World::Clear();
    Audio::Shutdown();
    WebRequest::CancelAll();
    WebRequest::WaitAll(2.0);
    Prefs::Close();
    Log::Info("Velmora stopped");
}

void AppRuntime::StepFrame(double seconds) { FrameLoop::Frame(seconds); }
