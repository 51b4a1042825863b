#pragma once
// A sphere collider: a sphere of `radius` around `center` in the object's local space. Its world
// radius is scaled by the largest component of the lossy scale, so it stays a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    Vec3 center{0};       // local centre
    float radius = 0.5f;  // local radius

    Shape WorldShape() const override;
};

}  // namespace engine
