#pragma once
// The fall detector below the track (and any obstacle): the ball entering its volume while the run
// is live starts the fall sequence, which ends the run 2 s later. A solid hit bounces the ball back.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/gameplay/GameSubscriber.h"

namespace engine {
class Collider;
}

class DeathTrigger : public engine::Component, public GameSubscriber {
  public:
    /* CONTACTS */
    void OnTriggerEnter(engine::Collider* other) override;    // the ball fell through
    void OnCollisionEnter(engine::Collider* other) override;  // the ball struck an obstacle

    /* SUBSCRIBER (every moment ignored) */
    void gameStart() override {}
    void gameContinue() override {}
    void gameOver() override {}
    void onGame() override {}
    void offGame() override {}

    void Start() override;  // registers with the controller

  private:
    void StartFall();
    engine::Routine Fall();
};
