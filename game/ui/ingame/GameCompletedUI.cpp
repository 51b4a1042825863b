/*
 * Settles a finished run the moment the screen is enabled, then presents the outcome over the
 * following seconds. OnEnable does the booking in a fixed order, since later steps read what
 * earlier ones stored; StarSequence and Update afterwards only reveal it. They share
 * unshownDiamonds_, the part of the run's diamonds already paid but still held back from the
 * label. The run's total itself lives in the GameController, where bonuses and doublings raise it.
 * Video rewards return through AdRewardReceivers, whose slots are filled in OnEnable and emptied
 * in OnDisable.
 */
#include "game/ui/ingame/GameCompletedUI.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/fx/Tween.h"
#include "engine/platform/Share.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/text/RichText.h"
#include "game/audio/SoundManager.h"
#include "game/content/LocalizationManager.h"
#include "game/content/SongCatalog.h"
#include "game/data/AchievementAnnouncer.h"
#include "game/data/AchievementObj.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/data/StoredNumber.h"
#include "game/data/Util.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RunHooks.h"
#include "game/gameplay/Physics2.h"
#include "game/gameplay/Spawner.h"
#include "game/gameplay/UIController.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticHelper.h"
#include "game/social/CoreUser.h"
#include "game/social/LeaderBoardUI.h"
#include "game/ui/ingame/TopBar.h"

using A = AchievementType;

namespace {

void ButtonSound() {
    if (SoundManager::instance) SoundManager::instance->PlayGameButton();
}

// Changes the balance by a positive or negative amount. The income type only reaches the top bar;
// the fallback to CoreData drops it, and with neither present nothing is booked.
void Diamonds(int change, Income_Type type) {
    if (TopBar::instance)
        TopBar::instance->UpdateDiamond(change, type);
    else if (CoreData::instance)
        CoreData::instance->IncreaseDiamonds(change);
}

int Balance() { return CoreData::instance ? CoreData::instance->GetDiamonds() : 0; }

// Rounded to the nearest integer, halves to the even neighbour.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Scene fields may be unset, so a missing object is skipped.
void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

/* ---- rules ---- */

SONGTYPE GameCompletedUI::StateOf(const Item& song) { return CoreData::GetSongType(song.path, song.type); }

std::optional<Item> GameCompletedUI::ChooseNextSong(const std::vector<Item>& catalogue,
                                                    const std::string& current, int balance) {
    // Catalogue order decides here, not the price: with a balance of 50, locked songs at 80, 40
    // and 10 give the one at 40.
    for (const Item& song : catalogue) {
        const SONGTYPE state = StateOf(song);
        if (state == SONGTYPE::VIDEO || (state == SONGTYPE::LOCK && song.diamonds <= balance)) return song;
    }
    const Item* fewest = nullptr;
    int fewestStars = 0;
    for (const Item& song : catalogue) {
        // The song's state is not looked at in this pass, so a locked song priced above the
        // balance can be chosen; UnlockNextSong then reports the shortfall.
        if (song.path == current) continue;
        const int stars = CoreData::GetBestStars(song.path);
        // The strict comparison keeps the earlier song on a tie: best stars of 2, 1 and 1 give the
        // second song.
        if (!fewest || stars < fewestStars) {
            fewest = &song;
            fewestStars = stars;
        }
    }
    if (fewest) return *fewest;
    return std::nullopt;
}

/* ---- shown ---- */

Item GameCompletedUI::CurrentSong() const {
    if (CoreData::instance) return CoreData::instance->GetCurrentSong();
    return Spawner::Intance ? Spawner::Intance->song : Item();
}

void GameCompletedUI::OnEnable() {
    GameController* game = GameController::controller;
    // Must come before the achievement checks below, so that their popups wait. The matching
    // Release is in StarSequence, or in OnDisable when the player leaves sooner.
    AchievementAnnouncer::Hold();
    if (Configuration::instance)
        Configuration::instance->SetCurrentLocation(LOCATION_NAME::RESULT_GAME, false);
    else
        AnalyticHelper::Screen(LOCATION_NAME::RESULT_GAME);
    if (TopBar::instance) TopBar::instance->ToggleScore(false);
    // The run's progress bar would show through the screen's backdrop; the next run shows it again.
    if (UIController::ui && UIController::ui->roadPercent) UIController::ui->roadPercent->SetActive(false);
    if (SoundManager::instance) SoundManager::instance->PlayGameCompleted();

    song_ = CurrentSong();
    score = game ? game->score : 0;
    // Read before SetBestStars overwrites it, because BookStarBonuses pays only for stars above
    // this old count.
    oldStars = CoreData::GetBestStars(song_.path);
    // The pick-ups alone. BookStarBonuses raises game->diamond afterwards, while the label's
    // visibility at the start depends on this smaller number.
    const int collected = game ? game->diamond : 0;
    if (collected > 0) Diamonds(collected, Income_Type::COLLECT_DIAMOND);

    highestScore = CoreData::GetBestScore(song_.path);
    scoreUpdate = diamondUpdate = 0;
    stars_ = game ? game->GetStars() : 0;
    // Decided before highestScore is raised to the new score, after which the comparison would no
    // longer hold. Equalling the best does not count as a new one.
    SetActive(newBest, highestScore < score);
    if (highestScore < score) {
        if (CoreUser::instance)
            CoreUser::instance->ReportScore(score, song_.path);
        else
            CoreData::SetBestScore(score, song_.path);
        CoreData::SetBestStars(stars_, song_.path);
        highestScore = score;
        AchievementObj::CheckTypes(
            {A::SCORE_100, A::SCORE_250, A::SCORE_500, A::SCORE_1000, A::STARS_1, A::STARS_10, A::STARS_ALL});
    }
    // Follows the payment of the collected diamonds, because the no-ads doubling inside pays the
    // run's total a second time.
    BookStarBonuses();

    AnalyticHelper::Song(SONG_STATUS::song_result, song_, 0, 0, SONG_PLAY_COST::None);
    // A run with endlessMode above 0 is logged as song_end; any other is logged as song_fail,
    // together with the spawner's savedMusicTime.
    const bool endless = Character::b && Character::b->ph && Character::b->ph->endlessMode > 0;
    if (endless)
        AnalyticHelper::Song(SONG_STATUS::song_end, song_, 0, 0, SONG_PLAY_COST::None);
    else
        AnalyticHelper::Song(SONG_STATUS::song_fail, song_,
                             Spawner::Intance ? Spawner::Intance->savedMusicTime : 0, 0,
                             SONG_PLAY_COST::None);

    // Escaped so that markup characters in a song's name appear as text instead of being read as
    // formatting.
    if (songName) songName->text = engine::RichText::Escape(song_.name);
    if (unlockSongDesc) unlockSongDesc->text = LocalizationManager::Get("NEW_SONG_CAN_UNLOCK");

    const SongCatalog* catalog = SongCatalog::current();
    // Chosen only after the run's diamonds are booked, so that Balance() includes them and they
    // can bring a song within reach.
    nextSong_ = catalog ? ChooseNextSong(catalog->songList(), song_.path, Balance()) : std::nullopt;
    SetUpNextSongPanel();

    for (int i = 1; i <= 3; ++i) SetActive(Star(i), false);
    // A sequence left from an earlier showing is stopped first, so that two never move the stars
    // at once.
    if (starRoutine_) StopRoutine(starRoutine_);
    starRoutine_ = StartRoutine(StarSequence());
    SetActive(x2Diamond, true);

    // At least 1, so that the division below cannot be by zero.
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    // Screens that are not tall enough drop the next-song panel: 1280 / 720 is about 1.78 and
    // keeps it, 1024 / 768 is about 1.33 and hides it. This has to follow SetUpNextSongPanel,
    // which switches the panel on.
    if (static_cast<float>(engine::Screen::height()) / width <= 1.5f) SetActive(unlockSong, false);

    // With nothing collected the label stays hidden until ShowDiamonds reveals a bonus.
    if (diamondText) diamondText->gameObject()->SetActive(collected > 0);

    if (rankText) {
        rankText->text = "--";
        const CoreUser* profile = CoreUser::instance;
        // A rank is looked up only when the profile has a user and its loadedFriend flag is set; 0
        // or less counts as no rank.
        if (profile && profile->user && profile->loadedFriend) {
            const int64_t rank = profile->user->GetMyRank(Util::SongToBoardId(song_.path));
            if (rank > 0) rankText->text = std::to_string(rank);
        }
        // Without a rank the trophy stands alone, instead of over a stray "--".
        rankText->gameObject()->SetActive(rankText->text != "--");
    }

    // A continued run counts its continues, and only a run without any can count as a retry. Two
    // continues add 2 to the revive counter, whereas a retry adds 1 however high the retry field
    // has grown, since each showing books only its own run.
    if (game && game->replayCount > 0) {
        StoredNumber::Add(CONFIG_STRING::Revive, game->replayCount);
        AchievementObj::CheckTypes({A::REVIVE_20, A::REVIVE_50});
    } else if (retry > 0) {
        StoredNumber::Add(CONFIG_STRING::Retry, 1);
        AchievementObj::CheckTypes({A::RETRY_50, A::RETRY_100});
    }
    // Cleared once booked, so that the next showing does not count the same continues again.
    if (game) game->replayCount = 0;

    // The stored value is a record: a lower or equal count leaves it alone and skips the check.
    if (game && game->perfectCountMax > engine::Prefs::GetInt("perfect_count", 0)) {
        engine::Prefs::SetInt("perfect_count", game->perfectCountMax);
        AchievementObj::CheckTypes({A::PERFECT_10});
    }

    if (bestScoreText) bestScoreText->text = std::to_string(highestScore);
    if (scoreText) scoreText->text = "0";
    if (diamondText) diamondText->text = "+0";

    // The run's stop already asked when adverts are allowed; this is the results' own chance,
    // under the same interval and the same rule for new players.
    // It waits until the player has seen the results for a moment.
    if (interstitialDelay > 0)
        StartRoutine(AskInterstitial());
    else if (Configuration::isAdAvailable() && AdsManager::instance)
        AdsManager::instance->RequestInterstitialVideo();

    // The receivers hold a plain pointer, which is valid only because OnDisable empties both slots
    // before this object can go away.
    GameCompletedUI* self = this;
    AdRewardReceivers::resultsX2DiamondFinish = [self] { self->X2DiamondFinish(); };
    AdRewardReceivers::resultsUnlockedVideo = [self] { self->UnlockedVideo(); };
}

void GameCompletedUI::OnDisable() {
    // Replayed or hidden, the popups still show over the run; a scene that goes takes them along.
    if (destroying() || gameObject()->destroying())
        AchievementAnnouncer::Drop();
    else
        AchievementAnnouncer::Release();
    for (int i = 1; i <= 3; ++i) SetActive(Star(i), false);
    starRoutine_ = 0;  // deactivation stopped it
    AdRewardReceivers::resultsX2DiamondFinish = nullptr;
    AdRewardReceivers::resultsUnlockedVideo = nullptr;
    // A video still awaited for this screen would otherwise play on whatever screen comes next.
    if (AdsManager::instance) {
        AdsManager::instance->Withdraw(VIDEOREWARD::X2DIAMOND);
        AdsManager::instance->Withdraw(VIDEOREWARD::UNLOCKSONG);
    }
}

void GameCompletedUI::SetUpNextSongPanel() {
    if (!nextSong_) {
        SetActive(unlockSong, false);
        return;
    }
    SetActive(unlockSong, true);
    if (unlockSongName) unlockSongName->text = engine::RichText::Escape(nextSong_->name);
    // The price group has no field of its own and is reached as the parent of the price label. It
    // stays null when either is missing, and SetActive then skips it.
    engine::GameObject* priceGroup = unlockSongPrice && unlockSongPrice->transform().parent()
                                         ? unlockSongPrice->transform().parent()->gameObject()
                                         : nullptr;
    const SONGTYPE state = StateOf(*nextSong_);
    if (state == SONGTYPE::LOCK) {
        SetActive(unlockSongPlay, false);
        SetActive(priceGroup, true);
        SetActive(unlockPurchase, true);
        if (unlockSongPrice) unlockSongPrice->text = std::to_string(nextSong_->diamonds);
        SetActive(unlockVideo, false);
    } else if (state == SONGTYPE::VIDEO) {
        SetActive(unlockSongPlay, false);
        SetActive(priceGroup, false);
        SetActive(unlockVideo, true);
        SetActive(unlockPurchase, false);
    } else {
        SetActive(unlockSongPlay, true);
        SetActive(priceGroup, false);
        SetActive(unlockVideo, false);
        // Replaces the unlock text that OnEnable wrote just before calling this: a song that is
        // neither locked nor behind a video can be played at once.
        if (unlockSongDesc) unlockSongDesc->text = LocalizationManager::Get("SONG_NEED_IMPROVE");
    }
}

// Callers pass 1 to 3; any number other than 1 or 2 gives the third star.
engine::GameObject* GameCompletedUI::Star(int i) const { return i == 1 ? star1 : i == 2 ? star2 : star3; }

void GameCompletedUI::ShowDiamonds() {
    if (diamondText) diamondText->gameObject()->SetActive(true);
}

// The bonus of each star earned for the first time on this song, and with the no-ads purchase the
// doubling, are booked here at once, so leaving the screen early loses nothing; the star sequence
// only reveals them on the diamond label.
void GameCompletedUI::BookStarBonuses() {
    GameController* game = GameController::controller;
    unshownDiamonds_ = 0;
    for (int i = 1; i <= stars_; ++i) {
        // With 1 old star and 3 in this run, the bonus is paid for the second and the third.
        if (oldStars >= i) continue;
        Diamonds(RemoteVariables::StarBonus, Income_Type::COLLECT_STARS);
        // The run's total has to grow along with the balance, since the label and both doublings
        // work from it.
        if (game) game->diamond += RemoteVariables::StarBonus;
        unshownDiamonds_ += RemoteVariables::StarBonus;
    }
    const bool noAds = Configuration::instance && Configuration::instance->isNoAds;
    // Suppose 10 collected, two new stars and a StarBonus of 5. The total is 20 here, 20 more are
    // paid, and it becomes 40 with 10 + 20 = 30 unshown. The label therefore counts to 10 first,
    // to 15 and 20 as the stars land, and to 40 at the end.
    if (noAds && game) {
        Diamonds(game->diamond, Income_Type::NONE);
        unshownDiamonds_ += game->diamond;
        game->diamond *= 2;
    }
}

void GameCompletedUI::Awake() {
    // Marks this instance as the owner of the slot, which OnDestroy checks before emptying it.
    asking_ = this;
    engine::Ref<GameCompletedUI> self(this);
    // True only while this screen is up with a delay set, which is when AskInterstitial makes the
    // request. The reference is tested first because the slot can be called at any time.
    RunHooks::resultsAskInterstitial = [self] {
        return self && self->interstitialDelay > 0 && self->isActiveAndEnabled();
    };
}

void GameCompletedUI::OnDestroy() {
    // If another instance has filled the slot since, it must keep it.
    if (asking_ != this) return;
    asking_ = nullptr;
    RunHooks::resultsAskInterstitial = nullptr;
}

engine::Routine GameCompletedUI::AskInterstitial() {
    co_await engine::Seconds(interstitialDelay);
    // Tested after the wait, because whether adverts are allowed may have changed during it.
    if (Configuration::isAdAvailable() && AdsManager::instance) AdsManager::instance->RequestInterstitialVideo();
}

engine::Routine GameCompletedUI::StarSequence() {
    co_await engine::Seconds(0.5f);
    const Configuration* settings = Configuration::instance;
    const engine::Curve fallback = engine::Curve::EaseInOut(0, 0, 1, 1);
    // The star's own curve wins, then the shared one, then a plain ease; an empty curve counts as
    // not set. These are references, so the fallback has to be a local that lives as long as the
    // routine.
    const engine::Curve& shared =
        settings && settings->defaultCurve.length() > 0 ? settings->defaultCurve : fallback;
    const engine::Curve& curve = starCurve.length() > 0 ? starCurve : shared;
    for (int i = 1; i <= 3 && stars_ >= i; ++i) {
        engine::GameObject* star = Star(i);
        // A star without an object is passed over. Its bonus stays in unshownDiamonds_ and appears
        // with the remainder after the loop.
        if (!star) continue;
        star->SetActive(true);
        // The star drops onto its place from above its size; it never shrinks below its landed
        // size, so it does not vanish just before it lands.
        for (float t = 1; t > 0; t -= kStarSpeed * engine::Time::deltaTime()) {
            // The curve is read backwards, from 1 down to 0. With the plain ease the scale starts
            // at 13, is 6.5 halfway, and is held at 1 once the product falls below that.
            const float s = std::max(1.0f, curve.Evaluate(t) * kStarStartScale);
            star->transform().SetLocalScale({s, s, 0});
            co_await engine::NextFrame();
        }
        // The loop can end on a frame still above the landed size, so the exact size is set here.
        star->transform().SetLocalScale({1, 1, 0});
        if (panel) engine::Tween::ShakePosition(*panel, 0.1f, {2, 2, 0}).SetTarget(panel->gameObject());
        if (SoundManager::instance) SoundManager::instance->PlayStar();
        // Only newly earned stars carry a bonus; the others land without changing the label.
        if (oldStars < i) {
            unshownDiamonds_ -= RemoteVariables::StarBonus;
            ShowDiamonds();
        }
    }
    // What is left is the no-ads doubling, shown once the stars are in.
    if (std::exchange(unshownDiamonds_, 0) > 0) ShowDiamonds();
    // Cleared before the wait that follows, so starsRunning() turns false as soon as the stars are
    // in, even though the routine goes on.
    starRoutine_ = 0;
    if (announcementDelay > 0) co_await engine::Seconds(announcementDelay);
    AchievementAnnouncer::Release();
}

void GameCompletedUI::Update() {
    const float dt = engine::Time::deltaTime();
    if (scoreText) {
        if (scoreUpdate < static_cast<float>(score)) {
            // Each frame adds the whole score times the frame's share of a second: a score of 200
            // at 0.02 s a frame grows by 4, so it takes 50 frames. The cap in the next line hides
            // an overshoot on the last one.
            scoreUpdate += dt * static_cast<float>(score);
            scoreText->text = std::to_string(RoundHalfEven(std::min(scoreUpdate, static_cast<float>(score))));
        } else {
            scoreText->text = std::to_string(score);
        }
    }
    if (diamondText && GameController::controller) {
        // This target rises as the stars land, and the count goes on from where it stands. From 10
        // to 15 it adds 15 a second and needs about a third of a second.
        const int diamond = GameController::controller->diamond - unshownDiamonds_;
        if (diamondUpdate < static_cast<float>(diamond)) {
            diamondUpdate += dt * static_cast<float>(diamond);
            diamondText->text =
                "+" + std::to_string(RoundHalfEven(std::min(diamondUpdate, static_cast<float>(diamond))));
        } else {
            diamondText->text = "+" + std::to_string(diamond);
        }
    }
}

/* ---- buttons ---- */

void GameCompletedUI::X2Diamond_Click() {
    ButtonSound();
    // This call pays nothing itself; the reward arrives through resultsX2DiamondFinish, which runs
    // X2DiamondFinish.
    if (AdsManager::instance) AdsManager::instance->ShowRewardAds(VIDEOREWARD::X2DIAMOND, nullptr, true);
}

void GameCompletedUI::X2DiamondFinish() {
    SetActive(x2Diamond, false);
    GameController* game = GameController::controller;
    if (!game) return;
    // Paying the total once more doubles it, and this works on top of the no-ads doubling: a run
    // of 20 became 40 there and becomes 80 here. The total is doubled after the payment, or twice
    // the amount would be paid.
    Diamonds(game->diamond, Income_Type::VIDEO_X2);
    game->diamond *= 2;
    if (game->diamond > 0) ShowDiamonds();
}

void GameCompletedUI::UnlockNextSong() {
    if (!nextSong_) return;
    // The state is looked up again rather than remembered from the panel. For a video song this
    // only asks for the video; UnlockedVideo opens the song later.
    if (StateOf(*nextSong_) == SONGTYPE::VIDEO) {
        ButtonSound();
        if (AdsManager::instance) AdsManager::instance->ShowRewardAds(VIDEOREWARD::UNLOCKSONG, nullptr, true);
        return;
    }
    const int price = nextSong_->diamonds;
    if (Balance() < price) {
        // Passes the missing amount: a price of 80 with a balance of 50 gives 30.
        Util::ShowNeedMore(price - Balance());
        return;
    }
    Diamonds(-price, Income_Type::NONE);
    if (CoreData::instance) CoreData::instance->SetOpenSong(nextSong_->path, true);
    // nextSong_ is kept as chosen, so the play button now shown starts the song just opened.
    SetActive(unlockSongPlay, true);
    if (unlockSongPrice && unlockSongPrice->transform().parent())
        unlockSongPrice->transform().parent()->gameObject()->SetActive(false);
    if (unlockSongDesc) unlockSongDesc->text = LocalizationManager::Get("SONG_UNLOCKED");
}

void GameCompletedUI::UnlockedVideo() {
    if (!nextSong_) return;
    // Relies on nextSong_ still being the song the video was asked for; it is only assigned in
    // OnEnable, which also fills the slot leading here.
    if (CoreData::instance) CoreData::instance->SetOpenSong(nextSong_->path, true);
    SetActive(unlockVideo, false);
    SetActive(unlockSongPlay, true);
    if (unlockSongDesc) unlockSongDesc->text = LocalizationManager::Get("SONG_UNLOCKED");
}

void GameCompletedUI::PlayNextSong() {
    ButtonSound();
    if (nextSong_) Util::GoToGamePlay(nextSong_->path);
}

void GameCompletedUI::Replay() {
    // Raised before the event is logged, so the first replay reports 1. OnEnable also reads it to
    // tell a retried run from a first one.
    retry += 1;
    ButtonSound();
    if (GameController::controller) GameController::controller->GamePrepare();
    AnalyticHelper::Song(SONG_STATUS::song_start, CurrentSong(), 0, retry, SONG_PLAY_COST::Free);
    // Hiding the screen runs OnDisable, which releases the held popups, empties the reward slots
    // and withdraws awaited videos.
    gameObject()->SetActive(false);
}

void GameCompletedUI::Back() {
    Configuration* settings = Configuration::instance;
    // The tutorial event has to be sent before the flag is cleared below; clearing it keeps a
    // later return home from sending it again. The best score and stars it reports already include
    // this run, as OnEnable stored them.
    if (settings && settings->isTutorial) {
        const std::string id = song_.path;
        AnalyticHelper::Tutorial("tutorial_finish", settings->playDuration, CoreData::GetBestScore(id),
                                 CoreData::GetBestStars(id), engine::Prefs::GetInt("revive", 0), retry);
    }
    if (settings) settings->isTutorial = false;
    ButtonSound();
    Util::GoHome();
}

void GameCompletedUI::Rank_Click() {
    const SongCatalog* catalog = SongCatalog::current();
    // Leaves before the button sound, so for a local song the tap has no effect at all.
    if (catalog && catalog->IsLocalSong(song_.path)) return;
    ButtonSound();
    if (!LeaderBoardUI::IsOpen())
        LeaderBoardUI::ShowBoard(Util::SongToBoardId(song_.path), CoreData::GetBestScore(song_.path));
}

// Uses the song's name unescaped, unlike the labels, because the text leaves the game as plain
// text.
void GameCompletedUI::Share() {
    const std::string text =
        "I scored " + std::to_string(score) + " on " + song_.name + " in Velmora! " + Util::GetAppUrl();
    engine::Share::ShareText(text);
}
