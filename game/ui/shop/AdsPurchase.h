#pragma once
// The remove-ads offer of the settings screen: its button buys the remove-ads pack from the store.
#include "game/ui/shell/PopupUI.h"

class AdsPurchase : public PopupUI {
  public:
    static inline AdsPurchase* instance = nullptr;
    void PurchaseButton();  // button sound, then the purchase of the remove-ads pack
    void Awake() override;
    void OnDestroy() override;
};
