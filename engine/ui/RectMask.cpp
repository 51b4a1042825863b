/*
 * Tests a pixel against the enabled masks on an object and its ancestors, the object's own
 * included; the first rect that misses it ends the walk.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask::PointVisible(const GameObject& object, Vec2 pixels) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        GameObject* o = t->gameObject();
        auto* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->enabled()) continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (rt && !rt->ContainsScreenPoint(pixels)) return false;
    }
    return true;
}

}  // namespace engine
