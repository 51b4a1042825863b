#pragma once
// An advert network without a network: adverts are "shown" until Finish() or Skip() (the window's
// card buttons, or the driver's `ads finish` / `ads skip`). Readiness and failures are scripted
// (`ads ready on|off`, `ads fail TEXT`). Consent lives in a small JSON file in the data folder.
#include <memory>
#include <string>

#include "engine/services/AdvertNetwork.h"

namespace engine {

class SimulatedAdvertNetwork : public AdvertNetwork {
  public:
    explicit SimulatedAdvertNetwork(std::string consentFile, float advertSeconds = 5.0f);

    /* CONSENT */
    AdConsent consent() const override { return consent_; }
    void SetConsent(bool given) override;
    void Initialize() override { initialized_ = true; }
    bool initialized() const override { return initialized_; }

    /* REWARDED VIDEO */
    bool IsRewardedReady() const override { return ready_; }
    void ShowRewarded(std::function<void(bool watched)> done) override;

    /* INTERSTITIAL */
    bool IsInterstitialReady() const override { return ready_; }
    void ShowInterstitial(std::function<void()> closed) override;

    /* BANNER */
    void ShowBanner() override { bannerShown_ = true; }
    void HideBanner() override { bannerShown_ = false; }
    bool bannerShown() const override { return bannerShown_; }

    /* THE ADVERT ON SCREEN */
    bool isShowing() const override { return kind_ != AdKind::None; }
    AdKind showingKind() const override { return kind_; }
    float remainingSeconds() const override { return remaining_; }
    void Update(float unscaledDeltaTime) override;
    void Finish() override;
    void Skip() override;

    /* EVENTS */
    void SetEvents(AdvertEvents events) override { events_ = std::move(events); }

    /* SCRIPTING */
    void SetReady(bool ready);            // both kinds; announces interstitialReady / LoadFailed
    void Fail(const std::string& error);  // the showing advert fails now, else the next show does

  private:
    void Close(bool watched, const std::string& error);
    void Deliver(std::function<void()> task);  // posts to the main thread, guarded by alive_

    std::string consentFile_;
    float advertSeconds_;
    AdConsent consent_ = AdConsent::Unknown;
    bool initialized_ = false;
    bool ready_ = true;
    bool bannerShown_ = false;
    std::string pendingFailure_;
    AdKind kind_ = AdKind::None;
    float remaining_ = 0.0f;
    std::function<void(bool)> rewardedDone_;
    std::function<void()> interstitialClosed_;
    AdvertEvents events_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
