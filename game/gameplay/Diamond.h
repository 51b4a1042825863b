#pragma once
// The run's diamond, on the child of the track's diamond holder. Touching it collects it (in any run
// state); one that the ball has gone beyond untaken counts as passed and turns the streak GOOD.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

class Diamond : public engine::Component {
  public:
    engine::ParticleSystem* effect = nullptr;  // the burst when collected (optional)
    engine::MeshRenderer* mesh = nullptr;      // its look (found on this object when not set)
    bool isGood = false;  // collected or passed; nothing more happens until it is placed again
    bool x2 = false;      // scene flag

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    engine::Routine Collected();
};
