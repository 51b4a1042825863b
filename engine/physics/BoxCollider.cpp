#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

Shape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Vec3 worldCenter = t.TransformPoint(center);
    return Shape::Box(worldCenter, glm::mat3_cast(t.rotation()), glm::abs(size * scale) * 0.5f);
}

}  // namespace engine
