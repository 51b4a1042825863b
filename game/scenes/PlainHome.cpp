/*
 * Shows the current song with its best score and stars and starts its run. While enabled, the
 * screen is the parent for popups and holds one step for the back key; disabling gives up both.
 * Start quiets a run's music and sees to the song list before Refresh fills the labels. The song
 * is asked of CoreData each time, so none is kept here.
 */
#include "game/scenes/PlainHome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/audio/GroundMusic.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/RemoteFilesData.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/shell/ExitPopUp.h"
#include "game/ui/shell/PopupLayout.h"

namespace {

// Replaces the first occurrence only; a text without it comes back unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// Without CoreData this gives a default Item, so callers need no null check.
Item CurrentSong() { return CoreData::instance ? CoreData::instance->GetCurrentSong() : Item(); }

}  // namespace

void PlainHome::OnEnable() {
    engine::Transform* root = &transform();
    Util::popupParent = [root] { return root; };
    // Zero means no step is held; the test keeps a repeated enable from adding a second one.
    if (backStep_) return;
    // The callback tests self before using the screen and answers false when it is gone or
    // inactive.
    engine::Ref<PlainHome> self(this);
    backStep_ = Configuration::AddBackStep(
        BackStep::HomeScreen, [self] { return self && self->isActiveAndEnabled() && self->TakeBackKey(); });
}

void PlainHome::OnDisable() {
    Util::popupParent = nullptr;
    if (backStep_) Configuration::RemoveBackStep(backStep_);
    backStep_ = 0;
}

void PlainHome::Start() {
    if (SuperpoweredSDK* music = SuperpoweredSDK::instance; music && music->IsPlaying())
        music->SmoothStop(0.5f);
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::HOME, false);
    // Without the start-up loading that waits for the songs, the saved or built-in list will do.
    if (RemoteFilesData* files = RemoteFilesData::instance; files && files->songList().empty())
        files->LoadConfigData();
    Refresh();
    if (groundMusic) groundMusic->PlayMusic();
    engine::Log::Info("Home: the current song is \"" + CurrentSong().path + "\"");
}

void PlainHome::Refresh() {
    const Item song = CurrentSong();
    if (songName) songName->text = song.name.empty() ? song.path : song.name;
    if (bestText)
        bestText->text = Replace(PopupLayout::Localized("BEST_X", "Best: {0}"), "{0}",
                                 std::to_string(CoreData::GetBestScore(song.path)));
    const int earned = CoreData::GetBestStars(song.path);
    // With 2 earned, stars 0 and 1 turn gold and star 2 gets the empty colour.
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->color = i < earned ? InGameLook::kStarGold : InGameLook::kStarEmpty;
}

void PlainHome::Play() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    const Item song = CurrentSong();
    // Checked before the home music is stopped, so it plays on when there is no run to start.
    if (song.path.empty()) {
        engine::Log::Warning("PlainHome.Play: there is no song to play");
        return;
    }
    if (groundMusic) groundMusic->StopMusic(false);
    if (startRun)
        startRun(song.path);
    else
        Util::GoToGamePlay(song.path);
}

// Answers false while an ExitPopUp exists, so the key does not open a second one.
bool PlainHome::TakeBackKey() {
    if (ExitPopUp::instance) return false;
    Util::ShowPopUp("ExitPopUp");
    return true;
}
