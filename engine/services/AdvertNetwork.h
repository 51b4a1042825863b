#pragma once
// The advert network: the user's consent, rewarded videos, interstitials and the banner. Every
// callback and event arrives on the main thread, never inside the call that caused it.
#include <functional>
#include <string>

namespace engine {

enum class AdConsent { Unknown, Given, Refused };  // Unknown: the consent dialog must be asked
enum class AdKind { None, Rewarded, Interstitial };

// Events of the network, for analytics and messages. Any of them may be left empty.
struct AdvertEvents {
    std::function<void()> rewardedEnded;                         // watched to the end
    std::function<void()> rewardedSkipped;                       // closed before the end
    std::function<void(const std::string&)> rewardedShowFailed;  // with the network's error text
    std::function<void()> rewardedClosed;                        // after ended, skipped or failed
    std::function<void()> interstitialReady;
    std::function<void(const std::string&)> interstitialLoadFailed;
    std::function<void()> interstitialClosed;
};

class AdvertNetwork {
  public:
    virtual ~AdvertNetwork() = default;

    /* CONSENT */
    virtual AdConsent consent() const = 0;    // as stored from an earlier answer
    virtual void SetConsent(bool given) = 0;  // stored; covers GDPR and CCPA alike
    virtual void Initialize() = 0;            // after consent is known
    virtual bool initialized() const = 0;

    /* REWARDED VIDEO */
    virtual bool IsRewardedReady() const = 0;
    virtual void ShowRewarded(std::function<void(bool watched)> done) = 0;  // done(false) when not watched

    /* INTERSTITIAL */
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(std::function<void()> closed) = 0;  // closed() also when none was ready

    /* BANNER */
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual bool bannerShown() const = 0;

    /* THE ADVERT ON SCREEN (what a full-screen card draws) */
    virtual bool isShowing() const = 0;
    virtual AdKind showingKind() const = 0;
    virtual float remainingSeconds() const = 0;        // countdown until the advert may close as watched
    virtual void Update(float unscaledDeltaTime) = 0;  // runs the countdown
    virtual void Finish() = 0;                         // the advert played to its end and closed
    virtual void Skip() = 0;                           // closed early (a rewarded video pays nothing)

    /* EVENTS */
    virtual void SetEvents(AdvertEvents events) = 0;
};

}  // namespace engine
