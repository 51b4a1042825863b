/*
 * Fills one offer row, answers its button and unlocks its item. SetValues stores the row's kind,
 * ids and number; a tap first copies that number into the popup's currentIndex and then asks for a
 * video, and Completed later unlocks the item from the stored ids. Whether the "Play" child is
 * active decides if a tap on a song, ball or theme row starts a run or asks for the video. The
 * hourly kind uses neither: its timer comes from GiftClock and its pay goes through RewardPayout.
 */
#include "game/ui/rewards/FreeVideoItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "game/audio/GroundMusic.h"
#include "game/content/SongCatalog.h"
#include "game/data/Configuration.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/audio/SoundManager.h"
#include "game/ui/home/SongList.h"
#include "game/ui/ingame/InGameLook.h"
#include "game/ui/rewards/RewardLook.h"
#include "game/ui/rewards/BallPicture.h"
#include "game/ui/rewards/FreeVideo.h"
#include "game/ui/rewards/GiftClock.h"
#include "game/ui/rewards/RewardPayout.h"
#include "game/ui/shell/PopupLayout.h"

using engine::GameObject;

namespace {

// The id is compared with each song's path, the same value StartRun hands to the game. Without a
// catalogue or a match the id itself becomes the title.
std::string SongName(const std::string& id) {
    if (SongCatalog* catalog = SongCatalog::current())
        for (const Item& song : catalog->songList())
            if (song.path == id) return song.name;
    return id;
}

// Replaces the first "{0}", three characters long, with the number: "Ball {0}" and 7 give "Ball
// 7". A translation without the placeholder is shown as it stands.
std::string BallName(int id) {
    std::string text = PopupLayout::Localized("BALL_X", "Ball {0}");
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(id));
    return text;
}

// Passes on just the kind of reward, not the row, so currentIndex must be set before this call.
// Without an advert manager the tap has no effect.
void AskForVideo(VIDEOREWARD kind) {
    if (AdsManager::instance) AdsManager::instance->ShowRewardAds(kind, nullptr, true);
}

}  // namespace

/* ---- operations ---- */

void FreeVideoItem::SetValues(FREEVIDEO_TYPE kind, std::shared_ptr<engine::Sprite> picture, const std::string& song,
                              int id, int row) {
    type = kind;
    idString_ = song;
    idInt_ = id;
    index_ = row;
    // A null picture keeps the background the row already has.
    if (bg && picture) bg->sprite = std::move(picture);
    if (text) text->text = freeText;
    // The ball preview and the glyph share one place in the row, so exactly one of them is
    // switched on.
    if (ballPreview) ballPreview->gameObject()->SetActive(kind == FREEVIDEO_TYPE::BALL);
    if (icon) {
        icon->gameObject()->SetActive(kind != FREEVIDEO_TYPE::BALL);
        icon->text = kind == FREEVIDEO_TYPE::SONG ? InGameLook::kMusic
                     : kind == FREEVIDEO_TYPE::THEME ? RewardLook::kPicture
                                                     : InGameLook::kGem;
    }
    if (!title) return;
    switch (kind) {
        case FREEVIDEO_TYPE::BALL:
            title->text = BallName(id);
            if (ballPreview) ballPreview->sprite = BallPicture::Of(id);
            break;
        case FREEVIDEO_TYPE::DIAMOND:
            title->text = FreeVideo::BonusTitle(Configuration::instance ? Configuration::instance->diamondsVideoBonus : 0);
            // The popup keeps this label so that UpdateText can count it up after a diamond video
            // has paid.
            if (FreeVideo::instance) FreeVideo::instance->diamondBonusText = title;
            break;
        case FREEVIDEO_TYPE::THEME:
            title->text = PopupLayout::Localized("THEME2_NAME", "Forest") + " " + PopupLayout::Localized("THEME", "Theme");
            break;
        case FREEVIDEO_TYPE::SONG:
            // Song names are data: escaping keeps a name with markup characters from being read as
            // rich text.
            title->text = engine::RichText::Escape(SongName(song));
            break;
        case FREEVIDEO_TYPE::HOURLY:
            break;
    }
}

// Both the video button and the "Play" button that covers it lead here, so the state of the row,
// not the button pressed, picks the action.
void FreeVideoItem::Button_Click() {
    if (FreeVideo::instance) FreeVideo::instance->currentIndex = index_;
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
    // Separates taps made while showFreeGifts is SHOW from ordinary ones in the analytics.
    bool pushed = Configuration::instance && Configuration::instance->showFreeGifts == Configuration::FreeGifts::SHOW;
    AnalyticHelper::FireEvent(pushed ? FIRE_EVENT::FreeVideo_Click_Force : FIRE_EVENT::FreeVideo_Click_Normal,
                              AnalyticHelper::Params{{"Type", ToString(type)}});
    switch (type) {
        case FREEVIDEO_TYPE::SONG:
            if (playShown()) {
                StartRun(idString_);
                return;
            }
            AskForVideo(VIDEOREWARD::UNLOCKSONG);
            return;
        case FREEVIDEO_TYPE::BALL:
            if (playShown()) {
                // Selected before the run starts, so the run is played with the ball just
                // unlocked. The empty song id below stands for the current song.
                CoreData::SetSelectedBall(idInt_);
                StartRun("");
                return;
            }
            AskForVideo(VIDEOREWARD::UNLOCKBALL);
            return;
        case FREEVIDEO_TYPE::THEME:
            if (playShown()) {
                if (CoreData::instance) CoreData::instance->SetSelectedTheme(idInt_);
                StartRun("");
                return;
            }
            AskForVideo(VIDEOREWARD::UNLOCKTHEME);
            return;
        case FREEVIDEO_TYPE::DIAMOND:
            // No "Play" check here: the diamond offer has no item to unlock, so each tap asks for
            // another video.
            AskForVideo(VIDEOREWARD::GETDIAMOND);
            return;
        case FREEVIDEO_TYPE::HOURLY:
            TakeHourlyGift();
            return;
    }
}

// Agrees with the countdown in Update: 1799.6 seconds after the last gift the row shows "00 : 01"
// and a tap is ignored, at 1800.4 it shows the free caption and a tap pays.
void FreeVideoItem::TakeHourlyGift() {
    // Strictly more than the period since the last gift; a last gift dated ahead of now (the clock
    // was set back) waits until the clock has passed it by the whole period.
    if (GiftClock::SecondsSince(CONFIG_STRING::HourlyGiftTime) <= kHourlySeconds) return;
    GiftClock::Stamp(CONFIG_STRING::HourlyGiftTime);  // booked before it pays: a second tap finds it taken
    RewardPayout::Pay(kHourlyDiamonds, Income_Type::HOURLY_GIFT, &transform());
}

// An empty id means the current song. If that is empty too, the method leaves before the music is
// stopped, so the popup does not fall silent for a run that never starts.
void FreeVideoItem::StartRun(const std::string& song) {
    std::string id = song;
    if (id.empty() && CoreData::instance) id = CoreData::instance->GetCurrentSong().path;
    if (id.empty()) return;
    // Stopped first: a run that fails at once brings the music back.
    if (GroundMusic::instance) GroundMusic::instance->StopMusic(false);
    Util::GoToGamePlay(id);
}

// Showing "Play" makes playShown true, so the next tap on a song, ball or theme row starts a run
// instead of asking for a video again.
void FreeVideoItem::Completed() {
    if (GameObject* play = PlayButton()) play->SetActive(true);
    switch (type) {
        case FREEVIDEO_TYPE::SONG:
            // Goes through the song list while there is one, otherwise marks the song open in the
            // progress store directly.
            if (SongList::instance)
                SongList::instance->OpenSongByID(idString_);
            else if (CoreData::instance)
                CoreData::instance->SetOpenSong(idString_, true);
            return;
        case FREEVIDEO_TYPE::BALL:
            CoreData::SetOpenBall(idInt_, true);
            return;
        case FREEVIDEO_TYPE::THEME:
            CoreData::SetOpenTheme(idInt_, true);
            return;
        case FREEVIDEO_TYPE::DIAMOND:
        case FREEVIDEO_TYPE::HOURLY:
            return;
    }
}

/* ---- reading ---- */

bool FreeVideoItem::playShown() const {
    GameObject* play = PlayButton();
    return play && play->activeSelf();
}

// Found by name, so the layout must keep calling that child "Play". The hourly row has none and
// gets null, which playShown reads as not shown.
GameObject* FreeVideoItem::PlayButton() const {
    engine::Transform* play = transform().Find("Play");
    return play ? play->gameObject() : nullptr;
}

/* ---- lifecycle ---- */

void FreeVideoItem::Awake() {
    // SetValues copies freeText into the caption, so it has to run after this or the caption would
    // be blank. The hourly part below needs type and title set before the component wakes; with
    // the default DIAMOND it would return early and leave giftImg null.
    freeText = PopupLayout::Localized("FREE", "Free");
    if (type != FREEVIDEO_TYPE::HOURLY) return;
    if (title) title->text = FreeVideo::BonusTitle(kHourlyDiamonds);
    if (engine::Transform* image = transform().Find("Image")) giftImg = image->gameObject()->GetComponent<engine::Image>();
    // Kept so that Update can give the picture its own colour back when the wait is over.
    if (giftImg) giftColor = giftImg->color;
}

// Recomputed from the stored time on every frame, so no separate timer can drift from it. With 90
// seconds left the caption reads "01 : 30"; at zero or below, the free caption and the normal
// colour return.
void FreeVideoItem::Update() {
    if (type != FREEVIDEO_TYPE::HOURLY) return;
    int remaining = GiftClock::SecondsLeft(CONFIG_STRING::HourlyGiftTime, kHourlySeconds);
    if (text) text->text = remaining > 0 ? GiftClock::MinutesSeconds(remaining) : freeText;
    if (giftImg) giftImg->color = remaining > 0 ? giftColorInactive : giftColor;
}
