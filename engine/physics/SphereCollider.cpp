#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

Shape SphereCollider::WorldShape() const {
    const Transform& t = transform();
    Vec3 scale = glm::abs(t.lossyScale());
    return Shape::Sphere(t.TransformPoint(center), radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
