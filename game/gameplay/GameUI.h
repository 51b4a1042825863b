#pragma once
// The tap-to-start overlay: while it is shown the player is preparing a run; hiding it (the run
// starts) sets the ball rolling and reports that the player is playing.
#include "engine/core/Component.h"

class GameUI : public engine::Component {
  public:
    void OnEnable() override;   // location PREPARE_GAME
    void OnDisable() override;  // the ball's run animation; log "masuk disable"; location PLAY_GAME
};
