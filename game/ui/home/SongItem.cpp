/*
 * Runs one row of the song list: SetSong fills it for its kind, and ItemClick then plays the song,
 * asks for an advert or takes diamonds. The rows share diskAnimPlaying, the path of the song whose
 * music is playing, empty when none is. The row with that path turns its disc and shows Pause.
 * Whoever changes the shared path must also reset the old row's controls, which is why StopDiscs
 * and ItemPlaySong look that row up through SongList.
 */
#include "game/ui/home/SongItem.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "engine/text/RichText.h"
#include "game/audio/GroundMusic.h"
#include "game/audio/SoundManager.h"
#include "game/content/SongCatalog.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/social/CoreUser.h"
#include "game/social/LeaderBoardUI.h"
#include "game/ui/home/SongDetails.h"
#include "game/ui/home/SongList.h"
#include "game/ui/home/UnlockPushSong.h"
#include "game/ui/ingame/TopBar.h"
#include "game/ui/shell/PopupLayout.h"

namespace {

void ButtonSound() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
}

int Balance() { return CoreData::instance ? CoreData::instance->GetDiamonds() : 0; }

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

void SongItem::Awake() {
    // The row never takes its callback back from CoreUser, so the callback checks that the row
    // still exists before using it.
    engine::Ref<SongItem> self(this);
    if (CoreUser* user = CoreUser::instance)
        user->onFriendLoaded.push_back([self] {
            if (self) self->FriendLoaded();
        });
}

void SongItem::SetSong(SONGTYPE songType, const Item& item) {
    type = songType;
    songID = item.path;
    // Cleared so that a row given another song does not keep waiting for the former song's advert.
    waitingVideo = false;
    SongCatalog* catalog = SongCatalog::current();
    local_ = catalog && catalog->IsLocalSong(songID);
    if (nameText) nameText->text = engine::RichText::Escape(item.name.empty() ? item.path : item.name);
    Show(imgFavorite, engine::Prefs::GetInt("Favorite" + songID, 0) != 0);
    if (type == SONGTYPE::OPEN) {
        static const std::array<const char*, 6> kCategories{"1", "2", "3", "4", "5", "6"};
        // Category "3" is at index 2 and takes spritesSong[2]. The size test covers a colour list
        // shorter than the six ids.
        for (size_t i = 0; i < kCategories.size() && iSong; ++i)
            if (item.categoryId == kCategories[i] && i < spritesSong.size()) iSong->color = spritesSong[i];
        const int stars = CoreData::GetBestStars(songID);
        Show(star1, stars >= 1);
        Show(star2, stars >= 2);
        Show(star3, stars >= 3);
    }
    if (type == SONGTYPE::PUSH) {
        // A best score above 0 is what counts as having tried the song; from then on the video
        // button replaces the try button. ItemClick uses the same test.
        const bool tried = CoreData::GetBestScore(songID) > 0;
        Show(tryButton, !tried);
        Show(videoButton, tried);
    }
    if (type == SONGTYPE::LOCK) {
        // Only a locked row sets the price, which ItemClick later compares with the balance and
        // charges.
        price_ = item.diamonds;
        if (priceText) priceText->text = std::to_string(price_);
    }
    // Both read type and songID, so they are run by hand now that these are set; an earlier
    // enabling could not have known them.
    OnEnable();
    FriendLoaded();
}

void SongItem::OnEnable() {
    if (diskAnim && diskAnimPlaying.empty() && CoreData::instance &&
        CoreData::instance->GetCurrentSong().path == songID)
        diskAnimPlaying = songID;  // the background music is this row's song
    // An empty diskAnimPlaying means nothing plays and would equal an empty songID, so a row
    // without a song is ruled out first.
    ShowPreviewControls(!songID.empty() && diskAnimPlaying == songID);
    if (type != SONGTYPE::OPEN || !bestScoreText) return;
    const int best = CoreData::GetBestScore(songID);
    bestScoreText->text = Replace(PopupLayout::Localized("BEST_X", "Best: {0}"), "{0}",
                                  best > 0 ? std::to_string(best) : std::string("--"));
}

void SongItem::ItemClick() {
    switch (type) {
        case SONGTYPE::VIDEO:
            ButtonSound();
            RequestUnlockVideo();
            return;
        case SONGTYPE::PUSH:
            ButtonSound();
            // The first tap on a pushed song starts a trial run; once it has a score, a tap asks
            // for the advert instead.
            if (CoreData::GetBestScore(songID) > 0) {
                RequestUnlockVideo();
                return;
            }
            AnalyticHelper::FireString("PushNewSong_Try");
            Util::GoToGamePlay(songID);
            UnlockPushSong::songid = songID;
            return;
        case SONGTYPE::OPEN:
            PlayOwnOrCatalogueSong();
            return;
        default:
            break;
    }
    // Reached by the kinds not handled above. With a price of 50 and a balance of 30 the player is
    // told that 20 are short; a balance equal to the price is enough.
    if (Balance() < price_) {
        Util::ShowNeedMore(price_ - Balance());
        return;
    }
    // The amount is negative because the price is taken from the balance.
    if (TopBar::instance) TopBar::instance->UpdateDiamond(-price_, Income_Type::NONE);
    if (SongList::instance) SongList::instance->OpenSong(gameObject());
}

void SongItem::RequestUnlockVideo() {
    // Set before the advert is requested, so the mark is already there however soon the answer
    // comes.
    waitingVideo = true;
    if (AdsManager::instance) AdsManager::instance->ShowRewardAds(VIDEOREWARD::UNLOCKSONG, gameObject(), true);
}

void SongItem::PlayOwnOrCatalogueSong() {
    // With an error code, exists reports failure as false instead of throwing, so a file that
    // cannot be looked up is treated as missing.
    std::error_code ec;
    // The id of the player's own song is its file path. Testing it before the music stops lets the
    // home music play on behind the message.
    if (local_ && !std::filesystem::exists(songID, ec)) {
        Util::ShowMessage(PopupLayout::Localized("MISSING_SONG_FILE", "The song's file is missing.") +
                              "\n<color='#00E031'>" + songID + "</color>",
                          0);
        return;
    }
    // Stopped first: a run that fails at once brings the music back (HomeManager::RunNotStarted).
    if (GroundMusic* music = GroundMusic::instance) music->StopMusic(false);
    StopDiscs();
    Util::GoToGamePlay(songID);
}

// While the run is being prepared no row shows its music as playing.
void SongItem::StopDiscs() {
    if (diskAnimPlaying.empty()) return;
    SongList* list = SongList::instance;
    // The row is looked up before the path is cleared, since the path is the key. The playing song
    // may have no built row, and then only the path is reset. The sound itself is stopped by the
    // callers.
    if (SongItem* row = list ? list->BuiltRowOf(diskAnimPlaying) : nullptr) row->ShowPreviewControls(false);
    diskAnimPlaying.clear();
}

// As on arrival at the home screen: the home music is the current song's, and its row says so.
void SongItem::ShowCurrentSongPlaying() {
    // Resets the row marked until now before the path is overwritten. This only sets the marks;
    // starting the music is left to the caller.
    StopDiscs();
    if (!CoreData::instance) return;
    diskAnimPlaying = CoreData::instance->GetCurrentSong().path;
    SongList* list = SongList::instance;
    if (SongItem* row = list ? list->BuiltRowOf(diskAnimPlaying) : nullptr) row->ShowPreviewControls(true);
}

void SongItem::Update() {
    // A quarter turn each second, scaled by the frame time: a frame of 0.02 s turns the disc 1.8
    // degrees, at any frame rate.
    if (diskAnim && !songID.empty() && diskAnimPlaying == songID)
        diskAnim->transform().Rotate({0, 0, -90 * engine::Time::deltaTime()});
}

void SongItem::ShowPreviewControls(bool playing) {
    if (!diskAnim) return;
    // Play and Pause are looked up by name beside the disc, under its parent; one that is absent
    // is skipped.
    engine::Transform* controls = diskAnim->transform().parent();
    if (engine::Transform* play = controls->Find("Play")) play->gameObject()->SetActive(!playing);
    if (engine::Transform* pause = controls->Find("Pause")) pause->gameObject()->SetActive(playing);
    // A stopped disc goes back to upright, so the next preview starts from the same angle.
    if (!playing) diskAnim->transform().SetLocalEulerAngles({0, 0, 0});
}

void SongItem::ItemPlaySong() {
    if (engine::GameObject* spinner = loadingImg) spinner->SetActive(false);
    if (!diskAnim) return;
    GroundMusic* music = GroundMusic::instance;
    // A tap on the row already playing stops it and leaves no song marked.
    if (diskAnimPlaying == songID) {
        if (music) music->StopMusic(false);
        diskAnimPlaying.clear();
        ShowPreviewControls(false);
        return;
    }
    engine::Transform* spinner = diskAnim->transform().Find("Loading");
    loadingImg = spinner ? spinner->gameObject() : nullptr;
    // Kept because the next line overwrites it, and the former row can only be found by its path.
    const std::string before = diskAnimPlaying;
    diskAnimPlaying = songID;
    ShowPreviewControls(true);
    if (SongList* list = SongList::instance; list && !before.empty())
        if (SongItem* other = list->BuiltRowOf(before)) other->ShowPreviewControls(false);
    if (music) music->PlayMusicOnline(songID);
}

void SongItem::SetFavorite() {
    if (!imgFavorite) return;
    // The icon's active state is the current value, so a tap flips it. It is stored under the key
    // that SetSong reads when the row is filled.
    const bool favourite = !imgFavorite->activeSelf();
    imgFavorite->SetActive(favourite);
    engine::Prefs::SetInt("Favorite" + songID, favourite ? 1 : 0);
}

void SongItem::ShowBoard() {
    ButtonSound();
    LeaderBoardUI::ShowBoard(Util::SongToBoardId(songID), CoreData::GetBestScore(songID));
}

void SongItem::ShowDetails_Click() {
    ButtonSound();
    SongCatalog* catalog = SongCatalog::current();
    // Only the player's own songs have details; for any other song no popup opens.
    const Item* own = catalog ? catalog->FindLocalSong(songID) : nullptr;
    engine::GameObject* popup = own ? Util::ShowPopUp("SongDetails") : nullptr;
    if (auto* details = popup ? popup->GetComponent<SongDetails>() : nullptr) details->SetSong(*own);
}

void SongItem::FriendLoaded() {
    if (!rankPanel || type != SONGTYPE::OPEN) return;
    engine::Transform* label = rankPanel->transform().Find("Text");
    auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    long long rank = 0;
    CoreUser* user = CoreUser::instance;
    // The rank needs a profile, loaded friends and a score of the player's own. Until then it
    // stays 0 and the label reads "--"; rank 3 reads "#3". SetSong and the friends callback both
    // come here, so the label is right whichever happens last.
    if (user && user->user && user->loadedFriend && CoreData::GetBestScore(songID) > 0)
        rank = user->user->GetMyRank(Util::SongToBoardId(songID));
    text->text = rank > 0 ? "#" + std::to_string(rank) : std::string("--");
}
