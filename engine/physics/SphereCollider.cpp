/*
 * Turns the local sphere into a world-space Shape, and reuses the kept one while the transform's
 * version, the centre and the radius are unchanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Shape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    const Vec3 dimensions(radius);
    if (kept_.Holds(t.worldVersion(), center, dimensions)) return kept_.shape;
    Vec3 scale = glm::abs(t.lossyScale());
    Vec3 worldCenter = t.TransformPoint(center);  // brings the world matrix up to date
    // Radius 0.5 under scale (1, -3, 2) gives 1.5.
    kept_.Keep(t.worldVersion(), center, dimensions,
               Shape::Sphere(worldCenter, radius * std::max({scale.x, scale.y, scale.z})));
    return kept_.shape;
}

}  // namespace engine
