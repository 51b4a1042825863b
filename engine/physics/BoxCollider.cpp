/*
 * Builds the box in world space, reusing the kept shape while it still holds for the transform's
 * world version, center and size.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

Shape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    if (kept_.Holds(t.worldVersion(), center, size)) return kept_.shape;
    Vec3 scale = t.lossyScale();
    Vec3 worldCenter = t.TransformPoint(center);  // brings the world matrix up to date
    // A mirroring scale still gives non-negative half extents: size 2 at scale -3 gives 3.
    kept_.Keep(t.worldVersion(), center, size,
               Shape::Box(worldCenter, glm::mat3_cast(t.rotation()), glm::abs(size * scale) * 0.5f));
    return kept_.shape;
}

}  // namespace engine
