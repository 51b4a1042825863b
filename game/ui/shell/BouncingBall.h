#pragma once
// The start-up screen's small animation: a ball hopping from tile to tile of a short row, one hop per
// beat, squashed a little as it lands, its shadow growing as it comes down. Runs on unscaled time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

class BouncingBall : public engine::Component {
  public:
    /* SCENE FIELDS */
    engine::RectTransform* ball = nullptr;    // the hopping disc
    engine::RectTransform* shadow = nullptr;  // under it, on the tiles' line
    std::vector<float> stops;                 // x of each tile, in order
    float beat = 0.5f;                        // seconds per hop
    float height = 110;                       // top of a hop above the tiles' line
    float baseY = 0;                          // the tiles' line

    /* LIFECYCLE */
    void Update() override;

    static float HopHeight(float phase);  // 0..1 of a hop -> 0..1 of its height (0 at both ends)

  private:
    double time_ = 0;
};
