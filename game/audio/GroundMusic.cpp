/*
 * Two players share the home screen here: SuperpoweredSDK carries the background song and
 * audioSource carries previews, with every wait done in a coroutine. PlayMusic chooses the song,
 * then PrepareAndPlay loads it, waits for the player and ends in ResumeMusic. StopMusic stores the
 * position in the static `time`, and ResumeMusic seeks back to it. PlayMusicOnline stops both
 * players before Preview downloads, decodes and loops a clip. FadeIn and FadeOut take turns on
 * audioSource through waitingStop.
 */
#include "game/audio/GroundMusic.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoad.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/RemoteFilesData.h"
#include "game/content/UrlText.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/utils/FileUtilities.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AnalyticHelper.h"
#include "game/ui/home/SongItem.h"

namespace {

using Velmora::Utils::FileUtilities;

constexpr float kVolume = 0.4f;

}  // namespace

// The advert hooks outlive this call, so they hold a Ref and test it before touching the
// component.
void GroundMusic::Awake() {
    instance = this;
    engine::Ref<GroundMusic> self(this);
    AdRewardReceivers::homeMusicStop = [self] {
        if (self) self->StopMusic(false);
    };
    AdRewardReceivers::homeMusicResume = [self] {
        if (self) self->ResumeMusic();
    };
}

void GroundMusic::OnDestroy() {
    if (instance == this) instance = nullptr;
    AdRewardReceivers::homeMusicStop = nullptr;
    AdRewardReceivers::homeMusicResume = nullptr;
}

/* BACKGROUND MUSIC */

void GroundMusic::PlayMusic() {
    // Without a Configuration the music counts as on. isLoading keeps a second call from starting
    // another load while PrepareAndPlay still waits.
    if ((Configuration::instance && !Configuration::instance->musicIsOn) || isLoading) return;
    const Item song = CoreData::instance ? CoreData::instance->GetCurrentSong() : Item();
    if (song.path.empty()) return;
    // Only a change of song rewinds: the same song left at 42 s goes on from 42 s.
    if (song.path != songID) {
        songID = song.path;
        time = 0;
    }
    prepareRoutine_ = StartRoutine(PrepareAndPlay());
}

// Once isLoading is set, each way out must clear it, or PlayMusic would refuse every later call.
engine::Routine GroundMusic::PrepareAndPlay() {
    SuperpoweredSDK* music = SuperpoweredSDK::instance;
    RemoteFilesData* files = RemoteFilesData::instance;
    if (!music || !files) co_return;
    isLoading = true;
    if (files->IsLocalSong(songID)) {
        music->LoadMusic(songID, false, true);
    } else {
        // Only a file already on the device at its catalogue version plays; a run downloads the
        // others. The catalogue's download status is left to the run that may be fetching one.
        const Item* entry = files->FindSong(songID);
        // A stored version 3 passes for catalogue version 3 but not for 4; a song absent from the
        // catalogue never passes.
        const bool current = entry && CoreData::GetSongVersion(songID) >= entry->version;
        if (!current || !FileUtilities::IsFileExist(RemoteFilesData::LocalPath(songID), true)) {
            isLoading = false;
            co_return;
        }
        music->LoadMusic(RemoteFilesData::LocalPath(songID), false, true);
    }
    // A failed load is noticed by its error text; without that test the routine would poll for
    // ever.
    while (!music->IsReady()) {
        if (!music->loadError.empty()) {
            isLoading = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
    ResumeMusic();
    isLoading = false;
}

void GroundMusic::ResumeMusic() {
    SuperpoweredSDK* music = SuperpoweredSDK::instance;
    if (!music || !music->IsReady()) return;
    // Volume, position and speed are set before playing starts, so the song comes in at the right
    // place and level.
    music->SetVolume(kVolume);
    music->SetPosition(time, false);
    music->SetSpeed(1);
    music->SmoothPlay(0.5f);
}

void GroundMusic::StopMusic(bool replayGround) {
    if (previewRoutine) StopRoutine(previewRoutine);
    previewRoutine = 0;
    // The position is read before the stop and only while playing, so a second call keeps the
    // value saved by the first.
    if (SuperpoweredSDK* music = SuperpoweredSDK::instance; music && music->IsPlaying()) {
        time = music->GetPosition();
        music->SmoothStop(0.3f);
    }
    // The fade is a routine of its own, so it can finish although the preview routine has just
    // been stopped.
    if (audioSource && audioSource->isPlaying()) StartRoutine(FadeOut());
    if (replayGround) ResumeMusic();
}

/* PREVIEWS */

void GroundMusic::PlayMusicOnline(const std::string& songName) {
    AnalyticHelper::PreviewSong_Click(songName);
    // StopMusic clears previewRoutine, so it must run before the new handle is stored.
    StopMusic(false);
    previewRoutine = StartRoutine(Preview(songName));
}

void GroundMusic::HideLoadingMark() {
    if (engine::GameObject* mark = SongItem::loadingImg) mark->SetActive(false);
}

// Nothing plays: the row goes back to its play mark instead of showing the preview as playing. No
// message is shown; the hidden loading mark is all the player sees of it.
void GroundMusic::PreviewFailed(const std::string& song) {
    // If the discs already turn for another song, a late failure of this one leaves them alone.
    if (SongItem::diskAnimPlaying == song) SongItem::StopDiscs();
}

// The name is taken by value because the coroutine goes on after the caller's string may be gone.
engine::Routine GroundMusic::Preview(std::string song) {
    if (!RemoteFilesData::IsSafeSongId(song)) {  // the id names the preview's file in the data folder
        HideLoadingMark();
        PreviewFailed(song);
        co_return;
    }
    if (engine::GameObject* mark = SongItem::loadingImg) mark->SetActive(true);
    // The preview is decoded from a file of its own, removed once decoded or refused, so neither a
    // failed transfer nor a body that is not audio stays in the data folder.
    const std::string file = RemoteFilesData::LocalPath(".preview-" + song);
    const std::string address = RemoteFilesData::RemotePath("Preview") + "/" + UrlText::Encode(song);
    engine::WebRequest request = engine::WebRequest::Download(address, file);
    // 16u << 20 is 16,777,216 bytes, the most a preview may take.
    request.SetMaxBytes(16u << 20);
    request.SetTimeLimit(60);
    request.Send();
    co_await request;
    std::shared_ptr<engine::AudioClip> clip;
    if (request.error().empty()) {
        std::shared_ptr<engine::AudioLoad> load = engine::AudioClip::Load(file);
        co_await load;
        clip = load->clip();
        if (!clip) engine::Log::Warning("Pondrel GroundMusic.PlayMusicOnline ex: " + load->error());
    } else {
        engine::Log::Warning("Pondrel GroundMusic.PlayMusicOnline ex: " + request.error());
    }
    std::error_code ignored;
    // The error_code form does not throw, so a file that cannot be removed does not end the
    // preview here.
    std::filesystem::remove(file, ignored);
    if (!clip || !audioSource) {
        HideLoadingMark();
        PreviewFailed(song);
        co_return;
    }
    audioSource->SetClip(clip);
    // Loops until StopMusic stops the routine. With a 30 s clip the fade-in takes about 1 s, the
    // wait 28 s, and the fade-out covers roughly the last second. Clips under 2 s wait 0 s.
    while (true) {
        co_await FadeIn();
        co_await engine::Seconds(std::max(0.0, clip->length() - 2.0));
        StartRoutine(FadeOut());
        co_await engine::Seconds(1.1);
    }
}

// Waits out a running fade-out first: both write the same volume, and the fade-out's final Stop
// would cut off the new playback.
engine::Routine GroundMusic::FadeIn() {
    while (waitingStop) co_await engine::NextFrame();
    HideLoadingMark();
    audioSource->SetVolume(0);
    audioSource->Play();
    // The step is read once, so a fade lasts about a second at a steady frame rate. The floor of
    // 1/240 keeps a zero frame time from making the loop endless.
    const float step = std::max(engine::Time::deltaTime(), 1.0f / 240.0f);
    for (float t = 0; t < 1; t += step) {
        audioSource->SetVolume(std::clamp(t + step, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}

// The fade starts at the present volume, so interrupting a fade-in causes no jump. With a step of
// 0.25 the factors are 1, 0.75, 0.5 and 0.25, and the zero comes after the loop.
engine::Routine GroundMusic::FadeOut() {
    if (waitingStop || !audioSource) co_return;
    waitingStop = true;
    const float from = audioSource->volume();
    const float step = std::max(engine::Time::deltaTime(), 1.0f / 240.0f);
    for (float t = 0; t < 1; t += step) {
        audioSource->SetVolume(from * (1 - t));
        co_await engine::NextFrame();
    }
    audioSource->SetVolume(0);
    audioSource->Stop();
    // Cleared last, since this releases a FadeIn that is waiting.
    waitingStop = false;
}
