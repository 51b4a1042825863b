#pragma once
// The look of a results star as it lands: while it drops from its larger size it fades in with
// its scale, and when it reaches its place a ring of sparks flies out of it and fades.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

class StarLanding : public engine::Component {
  public:
    /* SCENE FIELDS */
    engine::Graphic* star = nullptr;              // faded with the drop
    std::vector<engine::GameObject*> sparks;      // children flying out at the landing
    float fadeFrom = 2.6f;                        // the scale at which the star starts to show
    float sparkleSeconds = 0.5f;
    float sparkleReach = 110;                     // canvas units

    void OnEnable() override;   // sparks hidden, waiting for the landing
    void LateUpdate() override;

  private:
    float sparkleTime_ = -1;  // since the landing; below 0 before it
    bool dropping_ = false;
};
