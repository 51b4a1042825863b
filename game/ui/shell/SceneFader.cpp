#include "game/ui/shell/SceneFader.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/LocalizationManager.h"
#include "game/content/RemoteFilesData.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/gameplay/UIController.h"
#include "game/ui/shell/PopupLayout.h"
#include "game/ui/shell/Tips.h"

using engine::NextFrame;
using engine::Time;

namespace {

using RealClock = std::chrono::steady_clock;
using Status = RemoteFilesData::FILE_DATA_STATUS;

double RealNow() { return std::chrono::duration<double>(RealClock::now().time_since_epoch()).count(); }

// A frame the fade's speed is taken from: a first frame that took very long (or no time at all)
// would make every fade a single jump or never end.
constexpr float kShortestFrame = 1.0f / 240;
constexpr float kLongestFrame = 1.0f / 20;

constexpr float kGameVeil = 0.7f;  // the dark veil over a game scene while its next song downloads

bool IsImportedSong(const std::string& song) {
    SongCatalog* catalog = SongCatalog::current();
    return !song.empty() && catalog && catalog->IsLocalSong(song);
}

}  // namespace

/* ---- lifecycle ---- */

void SceneFader::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    ISceneFader::SetCurrent(this);
    IBlockingOverlay::SetCurrent(this);
}

void SceneFader::Start() {
    if (instance != this) return;
    engine::Ref<SceneFader> self(this);
    engine::SceneManager::OnSceneLoaded([self](const std::string& scene) {
        if (SceneFader* fader = self.get()) fader->OnSceneArrived(scene);
    });
    tSpeed = 3 * std::clamp(Time::unscaledDeltaTime(), kShortestFrame, kLongestFrame);
}

void SceneFader::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (ISceneFader::current() == this) ISceneFader::SetCurrent(nullptr);
    if (IBlockingOverlay::current() == this) IBlockingOverlay::SetCurrent(nullptr);
}

/* ---- requests ---- */

void SceneFader::FadeTo(const std::string& scene, const std::string& song) {
    if (isAnimated) return;
    if (!engine::SceneManager::IsRegistered(scene)) {
        engine::Log::Error("SceneFader.FadeTo: no scene named " + scene);
        return;
    }
    isAnimated = true;
    // A fade-in still running would switch the canvas off under the new fade-out or download.
    if (fadeIn_) StopRoutine(fadeIn_);
    fadeIn_ = 0;
    StartRoutine(FadeOut(scene, song));
}

void SceneFader::SetError(const std::string& error) { messageError = error; }

void SceneFader::ShowOverlay() {
    if (canvas) canvas->SetActive(true);
    if (overlay) overlay->SetActive(true);
}

void SceneFader::HideOverlay() {
    if (canvas) canvas->SetActive(false);
    if (overlay) overlay->SetActive(false);
}

/* ---- the fade-out and the waits ---- */

engine::Routine SceneFader::FadeOut(std::string scene, std::string song) {
    songBefore_.clear();
    if (!song.empty()) {
        if (CoreData::instance) songBefore_ = CoreData::instance->GetCurrentSong().path;
        CoreData::SetCurrentSong(song);
    }
    if (canvas) canvas->SetActive(true);
    if (img) img->raycastTarget = true;  // nothing under the fade takes a tap during the change
    if (loadingBar) loadingBar->SetActive(false);
    float t = 0;
    bool newData = false;
    RemoteFilesData* files = RemoteFilesData::instance;
    if (!song.empty() && !IsImportedSong(song)) {
        SongCatalog* catalog = SongCatalog::current();
        if (!catalog || !catalog->FindSong(song) || !files) {
            DownloadFailed(scene);
            co_return;
        }
        newData = files->IsNewData(song);
    }
    engine::Log::Error("SceneFader.FadeOut song:" + song + " is nameData:" + (newData ? "True" : "False"));

    if (!newData) {
        if (img) img->SetAlpha(1);
        while (t < 1) {
            t += tSpeed;
            SetImageAlpha(curve.Evaluate(t));
            co_await NextFrame();
        }
        LoadHeld(scene);
        if (text) text->SetActive(true);
    } else {
        if (Configuration::instance)
            Configuration::instance->SetCurrentLocation(LOCATION_NAME::DOWNLOAD_SONG, false);
        ShowDownloadScreen();
    }
    if (song.empty()) {
        if (async) async->allowSceneActivation = true;
        co_return;
    }

    if (newData) {
        failed_ = false;
        co_await WaitForDownload(scene, song);
        if (failed_) co_return;
    } else {
        startLoadTime = Time::unscaledTime();
        realStartLoadTime = RealNow();
        while (!IsImportedSong(song) && files->currentFileStatus != Status::READY) {
            if (TimedOut()) {
                DownloadFailed(scene);
                co_return;
            }
            co_await NextFrame();
        }
    }

    SuperpoweredSDK* music = SuperpoweredSDK::instance;
    bool imported = IsImportedSong(song);
    if (music) music->LoadMusic(imported ? song : RemoteFilesData::LocalPath(song), false, false);
    startLoadTime = Time::unscaledTime();
    realStartLoadTime = RealNow();
    while (!music || !music->isReady) {
        // A file the player cannot decode fails at once; one that takes too long fails at the time-out.
        unreadable_ = music && !music->loadError.empty();
        if (unreadable_ || TimedOut()) {
            if (!imported) RemoteFilesData::DeleteLocalFile(song);
            DownloadFailed(scene);
            unreadable_ = false;
            co_return;
        }
        co_await NextFrame();
    }
    // An own song imported before the game refused songs of too few beats: no run that is over at once.
    if (const Item* own = imported && SongCatalog::current() ? SongCatalog::current()->FindLocalSong(song) : nullptr;
        own && !Item::HasBeatsToPlay(music->musicLength, own->bmp, own->startTime)) {
        engine::Log::Warning("SceneFader: " + song + " lasts " + std::to_string(music->musicLength) +
                             " s, too few beats from its first beat at " + std::to_string(own->startTime) + " s");
        tooShort_ = true;
        DownloadFailed(scene);
        tooShort_ = false;
        co_return;
    }
    if (newData) LoadHeld(scene);
    if (async) async->allowSceneActivation = true;
}

engine::Routine SceneFader::WaitForDownload(std::string scene, std::string song) {
    RemoteFilesData* files = RemoteFilesData::instance;
    // An older copy stays on the device until the new one has replaced it whole.
    const bool olderCopy = files->currentFileStatus == Status::NEED_UPDATE;
    files->PrepareRemoteData(song);
    if (percent) percent->text = "";
    if (loadingProgress) loadingProgress->fillAmount = 0;
    if (loadingBar) loadingBar->SetActive(true);
    while (files->currentFileStatus != Status::READY) {
        if (files->GetError().empty()) {
            UpdateProgress();
            co_await NextFrame();
            continue;
        }
        if (olderCopy) {
            engine::Log::Warning("SceneFader: the download of " + song + " failed (" + files->GetError() +
                                 "); playing the copy on the device");
            files->currentFileStatus = Status::READY;
            co_return;
        }
        DownloadFailed(scene);
        failed_ = true;
        co_return;
    }
    UpdateProgress();  // the bar ends full while the music player decodes
}

// The music player decodes and the transfers run in real time, while a headless run's clock is
// virtual and may pass 5 s in a few milliseconds: a wait ends only once both clocks have passed it.
bool SceneFader::TimedOut() const {
    return Time::unscaledTime() - startLoadTime > loadSongTime &&
           RealNow() - realStartLoadTime > loadSongTime;
}

void SceneFader::LoadHeld(const std::string& scene) {
    async = engine::SceneManager::LoadSceneAsync(scene);
    if (async) async->allowSceneActivation = false;
}

void SceneFader::ShowDownloadScreen() {
    if (engine::SceneManager::activeSceneName() == "Home") {
        if (engine::GameObject* popup = Util::ShowPopUp("Tips"))
            if (auto* tips = popup->GetComponent<Tips>()) tips->SetStyle(2);
    } else if (UIController* ui = UIController::ui) {
        if (ui->gameover) ui->gameover->SetActive(false);
        SetImageAlpha(1);
        if (img) img->SetAlpha(kGameVeil);
    }
}

/* ---- arrival and fade-in ---- */

void SceneFader::OnSceneArrived(const std::string& scene) {
    isAnimated = false;
    async.reset();
    engine::Log::Info("SceneFader: arrived at " + scene + (allowFadeIn ? " with" : " without") +
                      " a fade-in");
    if (allowFadeIn) {
        fadeIn_ = StartRoutine(FadeIn());
    } else {
        if (img) img->raycastTarget = false;
        allowFadeIn = true;
    }
}

engine::Routine SceneFader::FadeIn() {
    if (img) img->SetAlpha(1);
    if (img) img->raycastTarget = false;  // the new scene takes taps while the veil lifts
    if (text) text->SetActive(false);
    if (loadingBar) loadingBar->SetActive(false);
    float t = 1;
    while (t > 0) {
        t -= tSpeed;
        SetImageAlpha(curve.Evaluate(t));
        co_await NextFrame();
    }
    if (canvas) canvas->SetActive(false);
    if (!messageError.empty()) {
        std::string message = std::move(messageError);
        messageError.clear();
        Util::ShowMessage(message, 1);
    }
}

void SceneFader::SetImageAlpha(float alpha) {
    tColor.a = alpha;
    if (img) img->color = tColor;
    if (img && alpha <= 0) img->raycastTarget = false;  // a clear veil covers nothing
}

/* ---- failure and progress ---- */

void SceneFader::DownloadFailed(const std::string& scene) {
    if (canvas) canvas->SetActive(false);
    if (Tips::instance) Tips::instance->StartHidePopup();  // the download's tips cannot be closed by hand
    // Loads activate in request order: a held one left behind would stop every later scene change.
    if (async) engine::SceneManager::CancelLoad(async);
    async.reset();
    std::string song = CoreData::instance ? CoreData::instance->GetCurrentSong().path : std::string();
    std::string message = tooShort_ ? LocalizationManager::Get("SONG_TOO_SHORT") + "\n" +
                                          PopupLayout::HighlightedName(std::filesystem::path(song).filename().string())
                          : IsImportedSong(song) ? LocalizationManager::Get("CANT_LOAD_SONG") + ": " + song
                          : unreadable_          ? LocalizationManager::Get("CANT_READ_SONG")
                                                 : LocalizationManager::Get("DOWNLOAD_FAILED");
    engine::Log::Warning("SceneFader.DownloadFailed: " + scene + " with " + song);
    isAnimated = false;
    // A run that did not start changes nothing: the song shown and played before stays the current one.
    if (!songBefore_.empty()) CoreData::SetCurrentSong(songBefore_);
    songBefore_.clear();
    if (Util::PopupParent()) {
        if (ISceneFader::runNotStarted) ISceneFader::runNotStarted();
        Util::ShowMessage(message, 1);
        return;
    }
    // No screen to tell the player on (the start-up one): they are told at home, where closing leads.
    messageError = message;
    FadeTo("Home", "");
}

void SceneFader::UpdateProgress() {
    RemoteFilesData* files = RemoteFilesData::instance;
    if (!files || !loadingProgress) return;
    float p = files->GetProgress();
    if (p > loadingProgress->fillAmount) loadingProgress->fillAmount = p;
    if (percent) percent->text = PercentText(loadingProgress->fillAmount);
}

std::string SceneFader::PercentText(float fill) {
    // lrint rounds in the default mode: to the nearest, halves to the even neighbour.
    long whole = std::lrint(static_cast<double>(fill) * 100.0);
    return std::to_string(whole) + "%";
}
