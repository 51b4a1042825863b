#pragma once
// The back key of a game scene, once the advert, the pause and the popups had their turn: a run
// that waits for its first tap or is live goes to "Home"; on the results it does what their Home
// button does (which also ends the tutorial); the continue offer is declined. In the two seconds of
// a fall, before either screen shows, the key does nothing.
#include "engine/core/Component.h"

class GameSceneBackKey : public engine::Component {
  public:
    bool TakeBackKey();  // what the key does now; false when it does nothing

    /* LIFECYCLE */
    void OnEnable() override;   // takes the game scene's back key
    void OnDisable() override;  // lets it go
    void OnDestroy() override;

  private:
    int backStep_ = 0;
};
