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
#include "engine/platform/Application.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/LocalizationManager.h"
#include "game/content/RemoteFilesData.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/Util.h"
#include "game/services/AdsManager.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::Time;

namespace {

constexpr double kTunablesWait = 3.5;  // the tunables fall back to their defaults after 3 s
constexpr double kSongWait = 5.0;
constexpr int kThemes = 8;

// The local file behind a file:// content address; "" for any other kind of address.
std::string LocalContentFile(const std::string& file) {
    std::string address = RemoteVariables::ContentAddress(file);
    constexpr std::string_view kScheme = "file://";
    return address.starts_with(kScheme) ? address.substr(kScheme.size()) : std::string();
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

SongLauncher* SongLauncher::Begin(const std::string& songId, int theme) {
    if (instance) engine::Destroy(instance->gameObject());
    engine::GameObject* object = engine::GameObject::Create("SongLauncher");
    engine::DontDestroyOnLoad(object);
    auto* launcher = object->AddComponent<SongLauncher>();
    launcher->songId_ = songId;
    launcher->requestedTheme_ = theme;
    instance = launcher;
    launcher->StartRoutine(launcher->Launch());
    return launcher;
}

void SongLauncher::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool SongLauncher::IsSafeSongId(const std::string& id) { return RemoteFilesData::IsSafeSongId(id); }

std::string SongLauncher::SongFile(const std::string& id) {
    if (!IsSafeSongId(id)) return "";
    for (const std::string& candidate :
         {Application::persistentDataPath() + "/" + id, LocalContentFile(id),
          Application::streamingAssetsPath().empty() ? std::string()
                                                     : Application::streamingAssetsPath() + "/" + id})
        if (IsFile(candidate)) return candidate;
    return "";
}

// Headless frames run on a virtual clock far faster than the decoder, so there the wait for the
// song is held in real time, before any frame passes: the run then starts at the same frame
// whatever the machine, and the player finds the decoded song in its store.
void SongLauncher::DecodeNow(SuperpoweredSDK& music, const std::string& file, const engine::AudioLoad& load) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(kSongWait);
    while (!load.isDone() && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Audio::PollLoads();
    }
    if (load.isDone() && load.error().empty() && load.clip() && load.clip()->frames() > 0)
        music._dicAudioClipMusic[file] = load.clip();
}

void SongLauncher::Fail(const std::string& why) {
    state_ = State::Failed;
    error_ = why;
    engine::Log::Error("SongLauncher: " + why);
}

bool SongLauncher::Unreadable(const engine::AudioLoad* load) {
    return load && load->isDone() && !load->error().empty();
}

void SongLauncher::FailToLoad(const std::string& file, const engine::AudioLoad* load) {
    const bool unreadable = Unreadable(load);
    Fail(file.empty() ? "the song file of \"" + song_.path + "\" is not on this device"
         : unreadable ? "the song file \"" + file + "\" could not be read: " + load->error()
                      : "the song \"" + song_.path + "\" did not load in time");
    Util::ShowMessage(LocalizationManager::Get(unreadable ? "CANT_READ_SONG" : "CANT_LOAD_SONG"), 1);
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
    if (!song) song = catalog->FindSong(songId_);
    if (!song) {
        Fail("no song \"" + songId_ + "\" in the catalogue");
        return false;
    }
    song_ = *song;
    return true;
}

engine::Routine SongLauncher::Launch() {
    const double tunablesDeadline = Time::unscaledTime() + kTunablesWait;
    co_await engine::Until(
        [&] { return RemoteVariables::loaded || Time::unscaledTime() >= tunablesDeadline; });
    if (!RemoteVariables::loaded)
        engine::Log::Warning("SongLauncher: the tunables are not in; starting anyway");
    if (!IsSafeSongId(songId_)) {
        Fail("a song id is a file name: \"" + songId_ + "\"");
        co_return;
    }
    if (!FindSong()) co_return;

    theme_ = requestedTheme_ >= 0 ? requestedTheme_ : song_.theme;
    if (theme_ < 0 || theme_ >= kThemes) theme_ = 0;
    CoreData::SetCurrentSong(song_.path);
    if (Configuration* config = Configuration::instance) {
        config->isTutorial = false;
        config->forceTheme = theme_;  // the track's tiles and texts follow the scene's theme
    }
    if (AdsManager::instance && AdsManager::instance->GDPR) AdsManager::instance->GDPR->SetActive(false);

    SuperpoweredSDK* music = SuperpoweredSDK::instance;
    const std::string file = SongFile(song_.path);
    // Loads are shared per path, so this is the player's own decode: it tells why a song failed.
    std::shared_ptr<engine::AudioLoad> load;
    if (music && !file.empty()) {
        state_ = State::Loading;
        load = engine::AudioClip::Load(file);
        if (engine::Audio::kind() == engine::AudioDeviceKind::Null) DecodeNow(*music, file, *load);
        if (!Unreadable(load.get())) {
            music->LoadMusic(file, false, false);
            const double songDeadline = Time::unscaledTime() + kSongWait;
            co_await engine::Until([&] {
                return music->isReady || Unreadable(load.get()) || Time::unscaledTime() >= songDeadline;
            });
        }
    }
    if (!music || !music->isReady) {
        FailToLoad(file, load.get());
        co_return;
    }
    engine::SceneManager::LoadScene("Theme" + std::to_string(theme_));
    state_ = State::Opened;
    engine::Log::Info("SongLauncher: " + song_.path + " in Theme" + std::to_string(theme_));
}
