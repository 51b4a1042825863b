#pragma once
// A box collider: a box of `size` around `center`, both in the object's local space. It turns with
// the object (an oriented box) and is scaled by its lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 center{0};  // local centre
    Vec3 size{1};    // local size

    Shape WorldShape() const override;
};

}  // namespace engine
