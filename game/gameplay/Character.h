#pragma once
// The ball. It receives the contacts of its trigger volume: a tile contact is offered to Physics2 as
// a landing (and scored when the hop is accepted), a decoy contact breaks the decoy and lets the ball
// fall. A menu ball (isUi) only plays its run animation.
#include "engine/core/Component.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

class Physics2;

class Character : public engine::Component {
  public:
    static inline Character* b = nullptr;  // the ball of the game scene

    /* FIELDS */
    bool isUi = false;                               // a ball shown in a menu (scene)
    Physics2* ph = nullptr;                          // the ball's motion (scene)
    engine::Transform* cTransform = nullptr;         // the ball's own transform, kept when created
    engine::Animator* anim = nullptr;                // "Run" is set when the run starts (optional)
    engine::ParticleSystem* brokenEffect = nullptr;  // played where a decoy breaks (optional)

    /* RUN */
    void SetIsRun();                                    // the animator's bool "Run" = true
    void Reset();                                       // the landing streak back to 0
    int perfectStreak() const { return perfectCount; }  // + n perfect in a row, - n non-perfect

    /* CONTACTS */
    void OnTriggerEnter(engine::Collider* other) override;

    /* LIFECYCLE */
    void Awake() override;
    void OnDestroy() override;

  private:
    void Land(engine::GameObject* square);        // the landing steps after an accepted hop
    void BreakDecoy(engine::GameObject* square);  // a decoy breaks under the ball
    int perfectCount = 0;
};
