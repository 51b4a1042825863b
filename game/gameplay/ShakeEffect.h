#pragma once
// Shakes an icon while the hourly gift is ready (more than 30 minutes since it was last taken) and
// shows its sibling "Badge"; rests the icon and hides the badge otherwise. A shake decays from
// shake_intensity to nothing, rests 1 s, and starts again.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class ShakeEffect : public engine::Component {
  public:
    float shake_intensity = 0.2f;  // intensity at the start of each shake
    float shake_decay = 0.001f;    // taken off the intensity each frame
    static constexpr double kGiftSeconds = 1800;
    static constexpr float kRest = 1;  // seconds between two shakes

    static bool isShake();  // the hourly gift is ready
    float intensity() const { return intensity_; }

    void Start() override;   // keeps the icon's rest position and rotation
    void Update() override;  // the shake, the badge

  private:
    engine::GameObject* Badge() const;
    engine::Vec3 restPosition_{0};
    engine::Quat restRotation_{1, 0, 0, 0};
    float intensity_ = 0;
    float restLeft_ = 0;
};
