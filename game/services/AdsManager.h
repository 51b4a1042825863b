#pragma once
// The one place where the game asks for adverts: rewarded videos that pay a reward of a given kind
// when watched to the end, and interstitials between runs no more often than the tunable AdsTime
// allows. It asks for the privacy consent on first start, answers the banner status that layouts
// use, and pauses the game (time scale 0) and the home music while an advert covers the screen.
//
// The adverts come from the installed advert network (engine::Services::adverts()); its events are
// connected to the handlers below when the manager wakes. Rewards reach the asking screens through
// AdRewardReceivers. One manager lives for the whole app: a later copy destroys its own object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/services/AdNetwork.h"
#include "game/services/VIDEOREWARD.h"

namespace engine {
class GameObject;
}

class AdsManager : public engine::Component {
  public:
    static inline AdsManager* instance = nullptr;
    static constexpr float kRewardWaitSeconds = 3.0f;          // one wait for a video before giving up
    static constexpr const char* kRemoveAdsKey = "RemoveAds";  // in the encrypted store

    /* SCENE FIELDS */
    engine::Ref<engine::GameObject> GDPR;  // the consent dialog; built on first start when unset
    bool allowBanner = true;

    /* REWARDED VIDEO */
    void ShowRewardAds(VIDEOREWARD type, engine::GameObject* src, bool wait);  // reward paid when watched
    void CompleteMethod(bool completed);  // the network's completion callback
    void Withdraw(VIDEOREWARD type);      // the asking screen closed: a wait for its video ends unseen
    bool waitingForVideo() const { return waitRoutine_ != 0; }  // inside the 3 s wait

    /* INTERSTITIAL */
    void RequestInterstitialVideo();               // shows one when AdsTime has passed since the last
    void ShowInterstitialVideo(VIDEOREWARD type);  // shows one now if ready; the chance is spent otherwise

    /* BANNER */
    void LoadBanner() {}
    void ShowBanner() {}
    void HideBanner();  // unless ads are removed or banners barred
    BANNER_STATUS GetBannerStatus() const { return BANNER_STATUS::FAILED; }  // no banner: no margin

    /* REMOVE-ADS FLAG (encrypted store, kept in the progress store's "noads" too) */
    static bool IsRemoveAds();
    static void SetRemoveAds(bool removed);  // in both stores
    static bool AdsRemoved();                // Configuration.isNoAds, or the encrypted flag
    static void KeepRemoveAdsFlag();         // a flag one store lost is restored from the other, and logged

    /* CONSENT DIALOG BUTTONS */
    void PER();  // consent given (GDPR and CCPA), network initialized, dialog hidden
    void RAN();  // consent refused, network initialized, dialog hidden

    /* PAUSE AROUND AN ADVERT */
    void ToggleGameActivities(bool isPause);  // time scale 0/1 and the home music stopped/resumed

    /* NETWORK EVENTS */
    void InterstitialAdReadyEvent();
    void InterstitialAdLoadFailedEvent(const std::string& error);
    void InterstitialAdClickedEvent();
    void InterstitialAdClosedEvent();  // restarts the interval
    void RewardedVideoClickedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent();  // pays the reward of rewardType
    void RewardedVideoAdSkipped();        // message; a pending continue is cancelled
    void RewardedVideoAdShowFailedEvent(const std::string& error);
    void RewardedVideoAdClosedEvent();

    /* READING (tests, the driver) */
    VIDEOREWARD currentRewardType() const { return rewardType; }
    VIDEOREWARD lastInterstitialType() const { return interstitialType; }
    double lastAdsTime() const { return adsTime; }
    bool firstInterstitial() const { return isFirst; }
    bool paused() const { return paused_; }

    /* LIFECYCLE */
    void Awake()
        override;  // becomes instance (or removes this copy), keeps the remove-ads flag, connects events
    void Start() override;                          // consent known: initialize; else show the dialog
    void OnApplicationPause(bool paused) override;  // back in the foreground: the interval restarts
    void OnDestroy() override;

  private:
    engine::Routine WaitForVideo();
    void ConsentAnswered(bool given);
    void ShowDialog(bool show);

    VIDEOREWARD rewardType = VIDEOREWARD::SKIPABLE;
    VIDEOREWARD interstitialType = VIDEOREWARD::SKIPABLE_ENDGAME;
    engine::Ref<engine::GameObject> source;
    double adsTime = 0;
    bool isFirst = true;
    engine::RoutineHandle waitRoutine_ = 0;
    bool paused_ = false;
    bool musicPausedByUs_ = false;  // the fallback pause of the music player
    float musicPosition_ = 0;
};
