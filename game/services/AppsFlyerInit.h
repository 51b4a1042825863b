#pragma once
// Counted install-attribution events (level-ups, advert views, sessions), sent through the analytics
// service. The tracking service itself is not connected; its keys are installation settings.
#include <string>

#include "engine/core/Component.h"

class AppsFlyerInit : public engine::Component {
  public:
    enum class KEY {
        lvup = 0,
        video_ads,
        interstitial_ads,
        video_ads_click,
        interstitial_ads_click,
        banner_ad_click,
        firstopen,
        session,
    };
    static std::string ToString(KEY k);

    static inline AppsFlyerInit* instance = nullptr;
    std::string iosAppId;      // from TrackingKeys; not used
    std::string appsFlyerKey;  // from TrackingKeys; not used

    /* EVENTS */
    static void TrackEvent(KEY k);     // the key's name; firstopen also sends the level event
    static void TrackLvl();            // "lvup_" + unlocked songs up to 10, then max / maxminus2
    static void TrackAd(KEY k);        // the name, then name + "_" + the count bucket (5, 15)
    static void TrackAdBanner(KEY k);  // the same with buckets (5, 5)
    static void TrackSession();        // "session_" + 1..15, then "N"
    static void LogEvent(const std::string& eventName);
    static std::string GetCountNumber(const std::string& k, int N, int max);  // counts and buckets

    /* LIFECYCLE */
    void Awake() override;
    void OnDestroy() override;
};
