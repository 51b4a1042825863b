/*
 * Runs the game's side of adverts: consent, rewarded videos, interstitials, the remove-ads flag
 * and the pause around an advert. Awake connects the network's events and Start initialises the
 * network once consent is known. A rewarded request stores its type and source, freezes the game
 * and, when the video was watched, pays out through the receiver entries the open screens have
 * set. If no video is ready, a request may wait behind an overlay for a single retry.
 * Interstitials are spaced by adsTime, which several events restart, and ToggleGameActivities
 * keeps pause and resume in pairs.
 */
#include "game/services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/storage/EncryptedPrefs.h"
#include "engine/storage/Prefs.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/LocalizationManager.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/data/RemoteVariables.h"
#include "game/data/Util.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/gameplay/GameController.h"
#include "game/services/AdRewardReceivers.h"
#include "game/services/AnalyticHelper.h"
#include "game/services/GdprDialog.h"
#include "game/services/IBlockingOverlay.h"
#include "game/ui/ingame/TopBar.h"
#include "game/data/CoreData.h"

/* ---- lifecycle ---- */

void AdsManager::Awake() {
    // A duplicate stops here, before it can replace the events of the first manager; Start,
    // OnApplicationPause and OnDestroy check instance for the same reason.
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    KeepRemoveAdsFlag();
    // Counting starts now, so the first interstitial also has to wait the full interval.
    adsTime = engine::Time::time();
    // With no manager alive the banner counts as failed. The lambda goes through instance instead
    // of capturing this, so it can be called at any time.
    Util::bannerFailed = [] { return !instance || instance->GetBannerStatus() == BANNER_STATUS::FAILED; };

    // These callbacks hold a bare this, which is why OnDestroy must replace them with an empty set
    // before the manager goes.
    engine::AdvertEvents events;
    events.rewardedEnded = [this] { RewardedVideoAdEndedEvent(); };
    events.rewardedSkipped = [this] { RewardedVideoAdSkipped(); };
    events.rewardedShowFailed = [this](const std::string& error) { RewardedVideoAdShowFailedEvent(error); };
    events.rewardedClosed = [this] { RewardedVideoAdClosedEvent(); };
    events.interstitialReady = [this] { InterstitialAdReadyEvent(); };
    events.interstitialLoadFailed = [this](const std::string& error) {
        InterstitialAdLoadFailedEvent(error);
    };
    events.interstitialClosed = [this] { InterstitialAdClosedEvent(); };
    engine::Services::adverts().SetEvents(std::move(events));
}

void AdsManager::Start() {
    if (instance != this) return;
    engine::AdvertNetwork& ads = engine::Services::adverts();
    // A stored answer lets the network start at once. While the answer is unknown, initialisation
    // is left to ConsentAnswered, so no network starts before the player has chosen.
    if (ads.consent() != engine::AdConsent::Unknown) {
        ads.Initialize();
        ShowDialog(false);
    } else {
        ShowDialog(true);
    }
}

void AdsManager::OnApplicationPause(bool isPaused) {
    // Coming back to the game restarts the interstitial interval, so the player isn't met by one
    // right after returning.
    if (instance == this && !isPaused) adsTime = engine::Time::time();
}

void AdsManager::OnDestroy() {
    if (instance != this) return;
    engine::Services::adverts().SetEvents({});
    // If the manager goes while an advert has the game frozen, nothing else here would set the
    // time scale back from 0.
    if (paused_) ToggleGameActivities(false);
    // The waiting routine would have hidden the overlay at its end; as it won't get there, the
    // overlay is taken down here.
    if (waitRoutine_ && IBlockingOverlay::current()) IBlockingOverlay::current()->HideOverlay();
    Util::bannerFailed = nullptr;
    instance = nullptr;
}

/* ---- consent ---- */

void AdsManager::ShowDialog(bool show) {
    // The dialog is built the first time it has to be shown and reused after that; hiding one that
    // was never built does nothing.
    if (!GDPR && show) GDPR = GdprDialog::Build(*this);
    if (GDPR) GDPR->SetActive(show);
}

void AdsManager::ConsentAnswered(bool given) {
    engine::AdvertNetwork& ads = engine::Services::adverts();
    // The answer has to be set before Initialize so that the network starts with it. A refusal
    // initialises the network too; only the consent value differs.
    ads.SetConsent(given);
    ads.Initialize();
    ShowDialog(false);
}

void AdsManager::PER() { ConsentAnswered(true); }

void AdsManager::RAN() { ConsentAnswered(false); }

/* ---- rewarded video ---- */

void AdsManager::ShowRewardAds(VIDEOREWARD type, engine::GameObject* src, bool wait) {
    // A request ends in one of three ways: the video plays now, the player is told that none is
    // available, or, with wait set, one retry follows after kRewardWaitSeconds.
    engine::AdvertNetwork& ads = engine::Services::adverts();
    if (ads.isShowing()) return;  // a second tap while the first advert plays
    if (ads.IsRewardedReady()) {
        // Set before the advert starts, because the reward and report handlers read these fields
        // when they are called back.
        rewardType = type;
        source = src;
        ToggleGameActivities(true);
        // The advert can end after this manager is destroyed; the Ref then tests false and the
        // result is dropped.
        engine::Ref<AdsManager> self(this);
        ads.ShowRewarded([self](bool watched) {
            if (self) self->CompleteMethod(watched);
        });
        return;
    }
    if (!wait) {
        Util::ShowMessage(LocalizationManager::Get("REWARD_VIDEO_UNAVAILABLE"), 0);
        return;
    }
    // Stored even when a wait is already running, so the latest tap decides what the retry asks
    // for.
    rewardType = type;
    source = src;
    if (waitRoutine_) return;  // already waiting: the one retry will use the newest request
    if (IBlockingOverlay* overlay = IBlockingOverlay::current()) overlay->ShowOverlay();
    waitRoutine_ = StartRoutine(WaitForVideo());
}

void AdsManager::Withdraw(VIDEOREWARD type) {
    // Cancels only when the waiting request is still of this type. If a diamond request has since
    // replaced a continue request, withdrawing the continue leaves the wait running.
    if (!waitRoutine_ || rewardType != type) return;
    StopRoutine(waitRoutine_);
    waitRoutine_ = 0;
    if (IBlockingOverlay* overlay = IBlockingOverlay::current()) overlay->HideOverlay();
}

engine::Routine AdsManager::WaitForVideo() {
    co_await engine::Seconds(kRewardWaitSeconds);
    // Cleared first, so that Withdraw and OnDestroy don't treat the finished routine as running
    // and a later request can start a new wait.
    waitRoutine_ = 0;
    if (IBlockingOverlay* overlay = IBlockingOverlay::current()) overlay->HideOverlay();
    // Passing false for wait ends the cycle: if there is still no video, the player gets the
    // message instead of another wait.
    ShowRewardAds(rewardType, source.get(), false);
}

void AdsManager::CompleteMethod(bool completed) {
    if (completed) RewardedVideoAdRewardedEvent();
}

void AdsManager::RewardedVideoAdRewardedEvent() {
    // A watched video also restarts the interstitial interval, so the two kinds don't follow
    // closely on each other.
    adsTime = engine::Time::time();
    using R = AdRewardReceivers;
    switch (rewardType) {
        case VIDEOREWARD::UNLOCKBALL:
            // The popup comes before the list behind it, and the else keeps one video from
            // unlocking twice when both entries are set.
            if (R::freeVideoCompleted)
                R::freeVideoCompleted();
            else if (R::ballListUnlock)
                R::ballListUnlock();
            break;
        case VIDEOREWARD::UNLOCKTHEME:
            if (R::freeVideoCompleted)
                R::freeVideoCompleted();
            else if (R::themeListUnlock)
                R::themeListUnlock();
            break;
        case VIDEOREWARD::UNLOCKSONG:
            // Tried in order: the popup, the song row that asked, then the results screen. A row
            // destroyed during the video gives null, so the choice moves on to the results screen.
            if (R::freeVideoCompleted)
                R::freeVideoCompleted();
            else if (engine::GameObject* row = source.get(); row && R::songListOpenSong)
                R::songListOpenSong(row);
            else if (GameController::controller && R::resultsUnlockedVideo)
                R::resultsUnlockedVideo();
            break;
        case VIDEOREWARD::CONTINUE:
            // Only the offer that asked continues the run; once it was declined the fall is booked.
            if (R::continueRewarded)
                R::continueRewarded();
            else
                engine::Log::Info(
                    "AdsManager: a continue video ended after its offer closed; nothing continues");
            break;
        case VIDEOREWARD::GETDIAMOND: {
            // Without a Configuration the bonus is 0, and the rest of the case still runs.
            int bonus = Configuration::instance ? Configuration::instance->diamondsVideoBonus : 0;
            if (TopBar::instance) {
                TopBar::instance->UpdateDiamond(bonus, Income_Type::VIDEO);
            } else if (CoreData::instance) {
                // No bar on screen: book the reward all the same, with its income report.
                AnalyticHelper::Currency_Income(Income_Type::VIDEO, bonus);
                CoreData::instance->IncreaseDiamonds(bonus);
            }
            // Both screens are told if both are open, so there is no else here. The diamonds were
            // already booked above.
            if (R::freeVideoIncreaseBonus) R::freeVideoIncreaseBonus();
            if (R::shopIncreaseBonus) R::shopIncreaseBonus();
            break;
        }
        case VIDEOREWARD::X2DIAMOND:
            if (GameController::controller && R::resultsX2DiamondFinish) R::resultsX2DiamondFinish();
            break;
        case VIDEOREWARD::UPLOADSONG:
            if (R::songListShowFileSelector) R::songListShowFileSelector(0.3f);
            break;
        default:
            break;
    }
}

void AdsManager::RewardedVideoClickedEvent() { AnalyticHelper::Rad(Click_Impression::click, rewardType); }

void AdsManager::RewardedVideoAdEndedEvent() { AnalyticHelper::Rad(Click_Impression::finish, rewardType); }

void AdsManager::RewardedVideoAdSkipped() {
    Util::ShowMessage("Rewared video was skipped!", 0);
    // Goes by whether the offer has set its entry, not by rewardType; with no offer open the entry
    // is empty and only the message appears.
    if (AdRewardReceivers::continueCancel) AdRewardReceivers::continueCancel();
}

void AdsManager::RewardedVideoAdShowFailedEvent(const std::string& error) {
    Util::ShowMessage("VideoError: " + error, 0);
}

// Ends the pause that ShowRewardAds began; if the game is already running again, the call has no
// effect.
void AdsManager::RewardedVideoAdClosedEvent() { ToggleGameActivities(false); }

/* ---- interstitial ---- */

void AdsManager::RequestInterstitialVideo() {
    if (AdsRemoved()) return;
    double now = engine::Time::time();
    // The interval must be exceeded, not just reached: with AdsTime at 60 and the last mark at
    // 100, a request at 160 shows nothing and one at 161 goes ahead.
    if (now - adsTime > RemoteVariables::AdsTime) {
        adsTime = now;
        ShowInterstitialVideo(VIDEOREWARD::SKIPABLE_ENDGAME);
    }
}

void AdsManager::ShowInterstitialVideo(VIDEOREWARD type) {
    interstitialType = type;
    isFirst = false;
    engine::AdvertNetwork& ads = engine::Services::adverts();
    // The type and isFirst are updated even when nothing is ready, but the game is paused and an
    // impression reported only past this point.
    if (!ads.IsInterstitialReady()) return;
    ToggleGameActivities(true);
    engine::Ref<AdsManager> self(this);
    ads.ShowInterstitial([self] {
        if (self) self->ToggleGameActivities(false);
    });
    AnalyticHelper::Fad(Click_Impression::impression);
}

void AdsManager::InterstitialAdReadyEvent() {
    AnalyticHelper::FireEvent(FIRE_EVENT::VideoNoneSkipable_Loaded);
}

void AdsManager::InterstitialAdLoadFailedEvent(const std::string& error) {
    engine::Log::Info("AdsManager: interstitial failed to load: " + error);
    AnalyticHelper::FireEvent(FIRE_EVENT::VideoNoneSkipable_LoadFailed);
}

void AdsManager::InterstitialAdClickedEvent() { AnalyticHelper::Fad(Click_Impression::click); }

// The interval is counted again from the moment of closing, so the advert's own length doesn't use
// it up.
void AdsManager::InterstitialAdClosedEvent() { adsTime = engine::Time::time(); }

/* ---- banner and the remove-ads flag ---- */

void AdsManager::HideBanner() {
    bool noAds = Configuration::instance && Configuration::instance->isNoAds;
    if (!noAds && allowBanner) engine::Services::adverts().HideBanner();
}

// A missing key reads as 0, which means adverts are still on.
bool AdsManager::IsRemoveAds() { return engine::EncryptedPrefs::GetInt(kRemoveAdsKey, 0) == 1; }

void AdsManager::SetRemoveAds(bool removed) {
    // Both stores must change together. If only one were cleared, KeepRemoveAdsFlag would take the
    // other as proof of purchase and restore the flag at the next start.
    engine::EncryptedPrefs::SetInt(kRemoveAdsKey, removed ? 1 : 0);
    engine::Prefs::SetInt(CONFIG_STRING::NoAds, removed ? 1 : 0);  // and so in the store's copy
}

// Brings the two copies of the purchase into line, and a set flag wins. Encrypted 0 with progress
// 1 sets the encrypted copy, the reverse sets the progress copy, and neither path clears a flag.
void AdsManager::KeepRemoveAdsFlag() {
    bool sealed = IsRemoveAds();
    bool stored = engine::Prefs::GetInt(CONFIG_STRING::NoAds, 0) == 1;
    if (sealed == stored) return;
    if (stored) {
        engine::EncryptedPrefs::SetInt(kRemoveAdsKey, 1);
        engine::Log::Warning(
            std::string("AdsManager: the remove-ads purchase was missing from the encrypted store") +
            (engine::EncryptedPrefs::foundDamaged() ? ", which was damaged" : "") +
            "; restored it from the progress store");
        return;
    }
    engine::Prefs::SetInt(CONFIG_STRING::NoAds, 1);
    // Configuration keeps its own copy of the flag, so an instance that already exists has to be
    // updated along with the store.
    if (Configuration::instance) Configuration::instance->isNoAds = true;
    engine::Log::Warning(
        "AdsManager: the remove-ads purchase was missing from the progress store; restored it "
        "from the encrypted store");
}

bool AdsManager::AdsRemoved() {
    // Either source is enough, so a purchase counts even before Configuration exists or has its
    // flag set.
    return (Configuration::instance && Configuration::instance->isNoAds) || IsRemoveAds();
}

/* ---- pause around an advert ---- */

void AdsManager::ToggleGameActivities(bool isPause) {
    // More than one event can report the end of the same advert. Ignoring a repeated state keeps
    // the music from being stopped or resumed twice.
    if (paused_ == isPause) return;
    paused_ = isPause;
    engine::Time::SetTimeScale(isPause ? 0.0f : 1.0f);
    if (isPause) {
        // The home music's own handler goes first. The player is held directly only when there is
        // no handler, no game is running and music is really playing, so a running game's song
        // isn't paused here.
        if (AdRewardReceivers::homeMusicStop) {
            AdRewardReceivers::homeMusicStop();
        } else if (!GameController::controller && SuperpoweredSDK::instance &&
                   SuperpoweredSDK::instance->IsPlaying()) {
            // No home music component: hold the music player itself where it is.
            musicPosition_ = SuperpoweredSDK::instance->GetPosition();
            SuperpoweredSDK::instance->PauseMusic();
            // Remembers that the music was stopped here, so that resuming doesn't start music that
            // was already silent before the advert.
            musicPausedByUs_ = true;
        }
    } else {
        if (AdRewardReceivers::homeMusicResume) {
            AdRewardReceivers::homeMusicResume();
        } else if (musicPausedByUs_ && SuperpoweredSDK::instance) {
            // The position goes back before playing starts, so the music continues from where it
            // was held.
            SuperpoweredSDK::instance->SetPosition(musicPosition_, false);
            SuperpoweredSDK::instance->PlayMusic();
        }
        // Cleared whichever way the music resumed, so the mark can't carry over to the next
        // advert.
        musicPausedByUs_ = false;
    }
}
