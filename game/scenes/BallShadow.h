#pragma once
// A soft dark blob on the tile below the ball: full size while the ball rests on it, shrinking and
// fading as the ball rises, so the player reads the ball's height and where it comes down. Over a
// gap (no tile below) it is not drawn.
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

class BallShadow : public engine::Component {
  public:
    engine::SpriteRenderer* blob = nullptr;  // lies flat, facing up (scene)
    float restSize = 1.1f;                   // world units across, the ball on the tile
    float highSize = 0.4f;                   // ... at riseHeight above it and higher
    float restAlpha = 0.7f;
    float highAlpha = 0.2f;
    float riseHeight = 4;                    // world units above the ball's resting height

    void LateUpdate() override;

    // The blob's size and alpha for the ball's height above its resting height (clamped).
    float SizeAt(float rise) const;
    float AlphaAt(float rise) const;
};
