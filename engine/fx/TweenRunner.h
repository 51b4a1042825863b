#pragma once
// The hidden component that advances every tween once per frame, from its Update. It lives on a
// persistent object "[Tweens]" that Tween creates on demand (again after a World::Clear).
#include "engine/core/Component.h"

namespace engine {

class TweenRunner : public Component {
  public:
    static void Ensure();  // creates the runner when there is none
    void Update() override;
    void OnDestroy() override;
};

}  // namespace engine
