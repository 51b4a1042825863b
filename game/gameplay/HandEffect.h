#pragma once
// The steering hint of the tap-to-start overlay: the hand sways left and right, and of its two
// particle effects the one on the side it is moving towards trails it.
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class HandEffect : public engine::Component {
  public:
    engine::ParticleSystem* left = nullptr;   // trails the hand moving left (scene)
    engine::ParticleSystem* right = nullptr;  // trails the hand moving right (scene)
    static constexpr float kRate = 1.8f;      // particles per second of the trailing side

    void Play();  // both effects
    void Stop();  // both effects

    void Update() override;  // while left plays: the trailing side emits, the other not

  private:
    float lastX_ = 0;
    bool hasLastX_ = false;
};
