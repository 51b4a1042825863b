/*
 * Lists the offers that can be had for watching a video and applies the result when an advert
 * completes. Awake installs two callbacks in AdRewardReceivers, and Start builds the rows and
 * sizes the scroll content to fit them. One callback passes the completion to the row at
 * currentIndex; the other raises the diamond bonus kept in Configuration and animates its title.
 * The callbacks are global, so both Close and OnDestroy release them, and only for the popup that
 * is the current instance.
 */
#include "game/ui/rewards/FreeVideo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/SongCatalog.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/Util.h"
#include "game/services/AdRewardReceivers.h"
#include "game/ui/rewards/CoinBurst.h"
#include "game/ui/rewards/FreeVideoItem.h"
#include "game/ui/shop/CharacterlList.h"
#include "game/ui/shell/PopupLayout.h"

using engine::GameObject;

/* ---- operations ---- */

void FreeVideo::ShowPopUp() {
    if (instance) return;
    PlayButtonSound();
    Util::ShowPopUp("FreeVideo");
}

// The diamond offer comes first and is added unconditionally. Balls already open are skipped, and
// songs are listed only while their current type is VIDEO.
void FreeVideo::BuildList() {
    positionY = 0;
    AddButton(FREEVIDEO_TYPE::DIAMOND, diamondSprite, "", 0);
    for (int ball : CharacterlList::videoItems)
        if (!CoreData::IsOpenBall(ball)) AddButton(FREEVIDEO_TYPE::BALL, ballSprite, "", ball);
    if (SongCatalog* catalog = SongCatalog::current())
        for (const Item& song : catalog->songList())
            if (CoreData::GetSongType(song.path, song.type) == SONGTYPE::VIDEO)
                AddButton(FREEVIDEO_TYPE::SONG, musicSprite, song.path, 0);
}

void FreeVideo::AddButton(FREEVIDEO_TYPE type, std::shared_ptr<engine::Sprite> bg, const std::string& idString,
                          int idInt) {
    if (!button || !container) return;
    GameObject* row = button(&container->transform());
    row->SetActive(true);
    // The row is told its index before it is appended, so the size of the list at this point is
    // exactly the slot it will occupy. CompletedVideoAds relies on that match.
    if (auto* item = row->GetComponent<FreeVideoItem>())
        item->SetValues(type, std::move(bg), idString, idInt, static_cast<int>(buttonList.size()));
    // Rows are moved down from the template's own position: the first by 0, the second by
    // kRowStep, the third by twice that.
    if (auto* rt = row->GetComponent<engine::RectTransform>())
        rt->SetAnchoredPosition(rt->anchoredPosition() - engine::Vec2(0, positionY));
    buttonList.emplace_back(row);
    positionY += kRowStep;
}

void FreeVideo::CompletedVideoAds() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(buttonList.size())) return;  // dropped
    // The list holds references, so a row destroyed in the meantime yields null and is passed
    // over.
    if (GameObject* row = buttonList[static_cast<size_t>(currentIndex)].get())
        if (auto* item = row->GetComponent<FreeVideoItem>()) item->Completed();
}

void FreeVideo::IncreaseDiamondsVideoBonus() {
    Configuration* config = Configuration::instance;
    if (!config) return;
    // Zero stands for a bonus not set yet.
    if (config->diamondsVideoBonus == 0) config->diamondsVideoBonus = RemoteVariables::DiamondsVideoBonus;
    int next = config->diamondsVideoBonus + kBonusStep;
    // A bonus equal to kBonusMax is still offered; the step beyond it returns to the starting
    // amount.
    if (next > kBonusMax) next = RemoteVariables::DiamondsVideoBonus;
    UpdateText(config->diamondsVideoBonus, next);
    config->diamondsVideoBonus = next;
    // The ads manager has just credited the video's diamonds: they burst out of the diamond row.
    CoinBurst::Play(diamondBonusText ? &diamondBonusText->transform() : &transform());
}

void FreeVideo::UpdateText(int from, int to) {
    // Stops a count still running, so that two routines do not write different numbers into the
    // same text.
    StopRoutine(countRoutine_);
    countRoutine_ = StartRoutine(CountText(from, to));
}

engine::Routine FreeVideo::CountText(int from, int to) {
    // Real time, as the popup itself: the count runs even while an advert holds the game's time.
    for (float t = 0; t < 1.0f;) {
        t += engine::Time::unscaledDeltaTime();
        // Counting from 10 to 20, t = 0.55 gives 15.5 and shows 15. The cap at 1 makes the last
        // pass land exactly on the target, even after a long frame.
        float shown = from + (to - from) * std::min(t, 1.0f);
        if (diamondBonusText) diamondBonusText->text = BonusTitle(static_cast<int>(std::trunc(shown)));
        co_await engine::NextFrame();
    }
    countRoutine_ = 0;
}

// The "10" in the localized title serves as the placeholder: 25 turns "10 Diamonds" into "25
// Diamonds". A translation without it is shown unchanged.
std::string FreeVideo::BonusTitle(int diamonds) {
    std::string title = PopupLayout::Localized("X_DIAMONDS", "10 Diamonds");
    size_t at = title.find("10");
    if (at != std::string::npos) title.replace(at, 2, std::to_string(diamonds));
    return title;
}

void FreeVideo::Close() {
    if (Configuration::instance) Configuration::instance->showFreeGifts = Configuration::FreeGifts::CLOSE;
    ReleaseRewards();
    PopupUI::Close();
}

void FreeVideo::ReleaseRewards() {
    // If a newer popup has become the instance, the callbacks are its own and must stay installed.
    if (instance != this) return;
    AdRewardReceivers::freeVideoCompleted = nullptr;
    AdRewardReceivers::freeVideoIncreaseBonus = nullptr;
}

/* ---- lifecycle ---- */

void FreeVideo::Awake() {
    instance = this;
    backStep = BackStep::FreeVideo;
    // The scene gives no starting bonus: the tunable's amount is the first video's.
    if (Configuration::instance && Configuration::instance->diamondsVideoBonus == 0)
        Configuration::instance->diamondsVideoBonus = RemoteVariables::DiamondsVideoBonus;
    // The callbacks can outlast the popup, so they hold a Ref and test it instead of capturing
    // this.
    engine::Ref<FreeVideo> self(this);
    AdRewardReceivers::freeVideoCompleted = [self] {
        if (self) self->CompletedVideoAds();
    };
    AdRewardReceivers::freeVideoIncreaseBonus = [self] {
        if (self) self->IncreaseDiamondsVideoBonus();
    };
}

void FreeVideo::Start() {
    if (engine::Transform* card = window()) Util::UpdateBannerContent(*card);
    BuildList();
    // Needs the final positionY, so it follows BuildList: three rows give 3 * kRowStep + 240. The
    // width is kept.
    if (container) container->sizeDelta = {container->sizeDelta.x, positionY + 240};
    if (Configuration::instance) Configuration::instance->SetCurrentLocation(LOCATION_NAME::FREE_GIFT, true);
}

void FreeVideo::OnDestroy() {
    // Has to run before instance is cleared, because ReleaseRewards does nothing unless this popup
    // is still the instance.
    ReleaseRewards();
    if (instance == this) instance = nullptr;
}
