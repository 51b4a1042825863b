#pragma once
// A deer walking along a strip of the screen: it walks right to the second or third stop, eats
// there for 6 to 11 s, walks on past the last stop and comes back in at the first stop.
#include <array>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

class DeerAnim : public engine::Component {
  public:
    engine::Animator* anim = nullptr;  // states "Walk" and "Eat" (found on this object when not set)
    static constexpr std::array<float, 5> kStops{-50, 70, 292, 426, 536};  // local x of the stops
    static constexpr float kSpeed = 40;                                    // units per second

    bool eating() const { return eatLeft_ > 0; }
    float target() const { return target_; }

    void Start() override;
    void Update() override;

  private:
    void WalkTo(float x);
    float target_ = 0;
    float eatLeft_ = 0;
    bool toLast_ = false;  // walking on to the last stop after eating
};
