#include "app/autoplay/SongLauncher.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoad.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/LoadingScript.h"
#include "game/content/LocalizationManager.h"
#include "game/content/RemoteFilesData.h"
#include "game/content/UrlText.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/Util.h"
#include "game/services/AdsManager.h"
#include "game/ui/shell/SceneFader.h"

namespace fs = std::filesystem;
using engine::Time;

namespace {

constexpr double kTunablesWait = 3.5;  // the tunables fall back to their defaults after 3 s
constexpr double kSongWait = 5.0;
constexpr int kThemes = 8;

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

// The start-up's own condition for leaving: the tunables applied and a song in the catalogue. Without
// the catalogue component (a bare scene) only the tunables are waited for.
bool CatalogueReady() {
    if (RemoteFilesData* files = RemoteFilesData::instance) return files->IsReady();
    return RemoteVariables::loaded;
}

}  // namespace

SongLauncher* SongLauncher::Begin(const std::string& songId, int theme, bool fetchFirst) {
    if (instance) engine::Destroy(instance->gameObject());
    engine::GameObject* object = engine::GameObject::Create("SongLauncher");
    engine::DontDestroyOnLoad(object);
    auto* launcher = object->AddComponent<SongLauncher>();
    launcher->songId_ = songId;
    launcher->requestedTheme_ = theme;
    launcher->fetchFirst_ = fetchFirst;
    instance = launcher;
    launcher->StartRoutine(launcher->Launch());
    return launcher;
}

void SongLauncher::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool SongLauncher::IsSafeSongId(const std::string& id) { return RemoteFilesData::IsSafeSongId(id); }

// Headless frames run on a virtual clock far faster than the decoder, so there a song already on
// the device is decoded in real time before any frame passes: the run then starts at the same
// frame whatever the machine, and the fader finds the decoded song in the player's store.
void SongLauncher::DecodeNow(SuperpoweredSDK& music, const std::string& file) {
    using Clock = std::chrono::steady_clock;
    auto load = engine::AudioClip::Load(file);
    const auto deadline = Clock::now() + std::chrono::duration<double>(kSongWait);
    while (!load->isDone() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Audio::PollLoads();
    }
    if (load->isDone() && load->error().empty() && load->clip() && load->clip()->frames() > 0)
        music._dicAudioClipMusic[file] = load->clip();
}

// On a first run the song is not on the device yet: copied from the installed content or downloaded
// while headless frames race ahead on the virtual clock, the run would start at a moment set by the
// machine's speed, and the run's outcome (the diamonds it picks up) depends on that moment. Fetched
// here in real time before the next frame, the first run starts when a later one does. A failed or
// slow fetch leaves the song to the fader, which downloads it and reports a failure.
void SongLauncher::FetchNow(const Item& song) {
    constexpr double kFetchWait = 60.0;
    RemoteFilesData* files = RemoteFilesData::instance;
    const std::string onDevice = RemoteFilesData::LocalPath(song.path);
    if (!files || (IsFile(onDevice) && CoreData::GetSongVersion(song.path) >= song.version)) return;
    const std::string source = files->IsShipped(song.path)
                                   ? RemoteFilesData::StreamingURL() + UrlText::Encode(song.path)
                                   : RemoteFilesData::RemotePath(song.path);
    engine::WebRequest request = engine::WebRequest::Download(source, onDevice);
    request.SetMaxBytes(files->maxSongBytes);
    request.Send();
    if (!request.Wait(kFetchWait)) {
        request.Cancel();
        engine::Log::Warning("SongLauncher: " + song.path +
                             " not fetched after 60 s; the fader downloads it");
        return;
    }
    if (!request.error().empty()) {
        engine::Log::Warning("SongLauncher: fetching " + song.path + " failed (" + request.error() +
                             "); the fader tries again");
        return;
    }
    CoreData::SetSongVersion(song.path, song.version);
}

void SongLauncher::Fail(const std::string& why) {
    state_ = State::Failed;
    error_ = why;
    engine::Log::Error("SongLauncher: " + why);
}

// A song that cannot be had ends the launch as the fader ends a failed transition: the player is told
// over the screen they are on, or at home when that screen shows no popups (the start-up screen,
// which the launch holds and would otherwise never leave).
void SongLauncher::TellAndGoHome() {
    const std::string message = LocalizationManager::Get("DOWNLOAD_FAILED");
    if (Util::PopupParent()) {
        Util::ShowMessage(message, 1);
        return;
    }
    if (SceneFader* fader = SceneFader::instance) fader->SetError(message);
    Util::GoHome();
}

bool SongLauncher::FindSong() {
    RemoteFilesData* files = RemoteFilesData::instance;
    if (files && files->songList().empty()) files->LoadConfigData();
    if (!files || files->songList().empty()) {
        Fail("cannot read the song catalogue");
        return false;
    }
    const SongCatalog* catalog = SongCatalog::current();
    const Item* song = catalog->FindLocalSong(songId_);
    own_ = song != nullptr;
    if (!own_ && !IsSafeSongId(songId_)) {
        Fail("a song id is a file name: \"" + songId_ + "\"");
        return false;
    }
    if (!song) song = catalog->FindSong(songId_);
    if (!song) {
        Fail("no song \"" + songId_ + "\" in the catalogue");
        return false;
    }
    song_ = *song;
    return true;
}

engine::Routine SongLauncher::Launch() {
    // Before the start-up has begun routing, the launch takes its place (no home scene, no tutorial
    // run); once it routes, the launch waits for it to land and goes on from there.
    if (!LoadingScript::routing && Configuration::instance) Configuration::instance->gameloaded = true;
    co_await engine::Until([] { return !LoadingScript::routing; });
    const double readyDeadline = Time::unscaledTime() + kTunablesWait;
    co_await engine::Until([&] { return CatalogueReady() || Time::unscaledTime() >= readyDeadline; });
    if (!RemoteVariables::loaded)
        engine::Log::Warning("SongLauncher: the tunables are not in; starting anyway");
    if (!FindSong()) {
        co_await engine::Until([] { return !SceneFader::instance || !SceneFader::instance->isAnimated; });
        TellAndGoHome();
        co_return;
    }

    theme_ = requestedTheme_ >= 0 ? requestedTheme_ : song_.theme;
    if (theme_ < 0 || theme_ >= kThemes) theme_ = 0;
    if (Configuration* config = Configuration::instance) {
        config->isTutorial = false;
        config->forceTheme = theme_;  // the scene, the track's tiles and texts follow this theme
    }
    if (AdsManager::instance && AdsManager::instance->GDPR) AdsManager::instance->GDPR->SetActive(false);

    SceneFader* fader = SceneFader::instance;
    if (!fader) {
        Fail("there is no scene fader to start the run");
        co_return;
    }
    state_ = State::Loading;
    const std::string onDevice = own_ ? song_.path : RemoteFilesData::LocalPath(song_.path);
    const bool headless = engine::Audio::kind() == engine::AudioDeviceKind::Null;
    if (fetchFirst_ && headless && !own_) FetchNow(song_);
    if (SuperpoweredSDK* music = SuperpoweredSDK::instance; music && headless && IsFile(onDevice))
        DecodeNow(*music, onDevice);
    co_await engine::Until([fader] { return !fader->isAnimated; });  // a transition under way ends first
    const std::string scene = "Theme" + std::to_string(theme_);
    Util::GoToGamePlay(song_.path);
    co_await engine::Until([fader] { return !fader->isAnimated; });
    if (engine::SceneManager::activeSceneName() != scene) {
        const SuperpoweredSDK* music = SuperpoweredSDK::instance;
        Fail(music && !music->loadError.empty()
                 ? "the song file \"" + onDevice + "\" could not be read: " + music->loadError
                 : "the song \"" + song_.path + "\" could not be prepared");
        co_return;
    }
    state_ = State::Opened;
    engine::Log::Info("SongLauncher: " + song_.path + " in " + scene);
}
