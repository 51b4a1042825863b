#pragma once
// A trigger volume behind the ball: whatever leaves it has been passed and is recycled to the front
// of the track (tiles), of the scenery (trees) or of the ground (ground pieces).
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class Colletor : public engine::Component {
  public:
    void OnTriggerExit(engine::Collider* other) override;
};
