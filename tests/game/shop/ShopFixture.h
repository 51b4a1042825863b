#pragma once
// The shop on a simulated store and advert network: the settings, the progress store with a
// balance, the store bridge, the shop's popups registered, and messages recorded.
#include <memory>
#include <string>

#include "engine/services/SimulatedStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/InAppPurchaser.h"
#include "game/ui/shop/Shop.h"
#include "game/ui/shop/ShopLayout.h"
#include "tests/game/ads/AdsFixture.h"

class ShopTest : public AdsTest {
  protected:
    engine::SimulatedStore* store = nullptr;
    InAppPurchaser* purchaser = nullptr;

    void SetUp() override {
        AdsTest::SetUp();
        InstallStore();
        ShopLayout::RegisterPopups();
        core->SetDiamonds(100);
    }
    // A fresh store and bridge, as after a restart.
    void InstallStore() {
        auto simulated = std::make_unique<engine::SimulatedStore>();
        store = simulated.get();
        engine::Services::Install(std::move(simulated));
        if (InAppPurchaser::instance) {
            engine::Destroy(InAppPurchaser::instance->gameObject());
            Frame();
        }
        purchaser = engine::GameObject::Create("InAppPurchaser")->AddComponent<InAppPurchaser>();
    }
    Shop* OpenShop() {
        Util::ShowPopUp("Shop");
        Frame();  // Start
        return Shop::instance;
    }
    // Buys pack id from the open shop and lets the store complete it; the transaction's id.
    std::string Buy(int id) {
        Shop::instance->PurchasePackage(id);
        store->Complete();
        Frame();
        return store->lastTransaction();
    }
    engine::Text* Label(int pack) {
        return Shop::instance->Package(pack)->Find("Text")->gameObject()->GetComponent<engine::Text>();
    }
    int balance() const { return core->GetDiamonds(); }

    // A home screen canvas with one page panel over the whole of it.
    engine::RectTransform* Panel() {
        auto* root = engine::GameObject::Create("HomeCanvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        auto* panel = engine::GameObject::Create("Panel", &root->transform())->AddComponent<engine::RectTransform>();
        panel->Stretch();
        return panel;
    }
};
