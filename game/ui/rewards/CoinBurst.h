#pragma once
// The effect of a credited reward: a ring of diamonds bursts out of the place that paid and flies
// into the top bar's diamond counter (or up and away when no counter is shown), then the effect
// removes itself. It plays on the screen's popup root in real time, so it outlives the popup
// that paid and runs over a paused game.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class CoinBurst : public engine::Component {
  public:
    static constexpr int kCoins = 10;
    static constexpr float kLifetime = 1.1f;  // seconds until the effect is removed

    /* PLAYING */
    static CoinBurst* Play(engine::Transform* from);  // null when no screen shows popups

    /* LIFECYCLE */
    void Update() override;  // removes the effect once its coins have arrived

  private:
    void Launch(engine::Vec3 start, engine::Vec3 target);
    float age_ = 0;
};
