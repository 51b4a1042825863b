#pragma once
// The cards a desktop shows in place of the platform's advert and purchase screens: a persistent
// "ServiceCards" canvas drawn above every game screen, holding an AdvertCard and a StoreCard. Each
// frame it asks the services what is showing and shows or hides the cards to match. Headless runs
// have them too; the driver's `ads ...` and `store ...` commands end what they show.
#include "engine/core/Component.h"

class AdvertCard;
class StoreCard;

class ServiceCards : public engine::Component {
  public:
    static constexpr int kSortOrder = 30000;  // above every canvas of the game

    static ServiceCards* Create();  // the persistent canvas with both cards, hidden until needed
    static ServiceCards* instance;

    AdvertCard* advertCard() const { return advert_; }
    StoreCard* storeCard() const { return store_; }

    /* LIFECYCLE */
    void Awake() override { instance = this; }
    void OnDestroy() override;
    void Update() override;  // polls the services

  private:
    AdvertCard* advert_ = nullptr;
    StoreCard* store_ = nullptr;
};
