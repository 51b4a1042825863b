#pragma once
// The tap-to-start overlay: while it is shown the player is preparing a run and a hand hints at the
// steering gesture; hiding it (the run starts) sets the ball rolling and reports that the player is
// playing.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class HandEffect;

class GameUI : public engine::Component {
  public:
    HandEffect* handEffect = nullptr;  // the steering hint (scene, optional)

    void OnEnable() override;   // location PREPARE_GAME; the hint plays after 0.1 s
    void OnDisable() override;  // the ball's run animation; log "masuk disable"; hint stops; PLAY_GAME

  private:
    engine::Routine PlayHint();
};
