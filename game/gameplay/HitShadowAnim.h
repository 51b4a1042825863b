#pragma once
// The ring under a landed tile: it grows from `start` to `end` over `time` seconds and stays there
// until the track hides it when the tile is laid again.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class HitShadowAnim : public engine::Component {
  public:
    float t = 1;
    float time = 0.1f;
    engine::Vec3 start{0.3f, 0.3f, 1};
    engine::Vec3 end{0.57f, 0.57f, 1};

    void ActiveAnim();  // restarts the ring and shows it
    void Update() override;
};
