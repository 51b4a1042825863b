#pragma once
// The base of one advert network's adapter inside the mediation layer. Every operation is virtual
// with an empty body here: a desktop build has no network to adapt, and a real adapter overrides
// only what its SDK offers.
enum class BANNER_STATUS { LOADING = 0, LOADED = 1, SHOWED = 2, HIDE = 3, FAILED = 4 };

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    BANNER_STATUS bannerStatus = BANNER_STATUS::LOADING;

    /* SET-UP */
    virtual void init() {}

    /* REWARDED VIDEO */
    virtual bool isAdVideoAvailable() { return false; }
    virtual void cacheAdVideo() {}
    virtual void showAdVideo() {}

    /* INTERSTITIAL */
    virtual bool isInterstitialVideoAvailable() { return false; }
    virtual void cacheInterstitialVideo() {}
    virtual void showInterstitialVideo() {}

    /* BANNER */
    virtual void loadBanner() {}
    virtual void showBanner() {}
    virtual void hideBanner() {}
};
