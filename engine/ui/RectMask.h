#pragma once
// Clips everything below its object to its rect: drawing (the renderer scissors to screenRect of the
// mask's RectTransform) and hit-testing (points outside the rect hit nothing below it).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class RectMask : public Component {
  public:
    static bool PointVisible(const GameObject& object, Vec2 pixels);  // inside every enabled mask above
};

}  // namespace engine
