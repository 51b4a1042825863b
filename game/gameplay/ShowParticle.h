#pragma once
// Plays its particle effect whenever its object becomes active.
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class ShowParticle : public engine::Component {
  public:
    engine::ParticleSystem* particle = nullptr;  // found on this object when not set
    void OnEnable() override;
};
