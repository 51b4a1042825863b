#pragma once
// Asks the player to rate the app. Its state lives in the stored setting "RateLater": 0 not asked
// or not answered, 1 "later" once, 2 or more "later" twice (never again), 99 rated or "don't ask".
#include "game/ui/shell/PopupUI.h"

class RateUs : public PopupUI {
  public:
    /* BUTTONS */
    void Rate();       // the store page, never ask again, then Close
    void DontAsk();    // never ask again, then Close
    void RateLater();  // "RateLater" + 1, then Close

    /* THE DECISION (once per home screen start) */
    static bool CheckAndOpenRate();  // true when it opened the popup

    /* LIFECYCLE */
    void Start() override;  // location RATE_US
};
