/*
 * Passes the offer's button press on to the store purchaser; without a purchaser the press only
 * makes its sound.
 */
#include "game/ui/shop/AdsPurchase.h"

#include "game/services/InAppPurchaser.h"
#include "game/services/ShopPacks.h"

void AdsPurchase::Awake() { instance = this; }

void AdsPurchase::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdsPurchase::PurchaseButton() {
    PlayButtonSound();
    if (InAppPurchaser::instance) InAppPurchaser::instance->BuyProduct(ShopPacks::kRemoveAds);
}
