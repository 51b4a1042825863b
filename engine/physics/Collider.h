#pragma once
// The base of every collider: a volume attached to a game object that the physics step tests
// against the others. A trigger only reports OnTriggerEnter / OnTriggerExit; a solid collider stops
// dynamic bodies and reports OnCollisionEnter. A collider moves with its Transform, and with the
// Rigidbody on its object or a parent (its attached body), if there is one.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;  // reports overlaps only, never blocks

    /* READING */
    Rigidbody* attachedRigidbody() const;  // the active body on this object or the nearest parent
    virtual Shape WorldShape() const = 0;  // the volume now, from the Transform (with its bounds)
    Vec3 ClosestPoint(const Vec3& worldPoint) const { return WorldShape().ClosestPoint(worldPoint); }
    bool takesPart() const;                      // active, enabled and not being destroyed
    uint64_t serial() const { return serial_; }  // creation order, which orders pairs and events

  private:
    uint64_t serial_;
};

}  // namespace engine
