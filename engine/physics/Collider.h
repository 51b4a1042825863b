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

  protected:
    // The world shape last worked out, kept while the transform's world placement and the
    // collider's own dimensions (`center` and one more vector) stay as they were.
    struct KeptShape {
        bool valid = false;
        uint64_t worldVersion = 0;
        Vec3 center{0}, dimensions{0};
        Shape shape;
        bool Holds(uint64_t version, const Vec3& c, const Vec3& d) const {
            return valid && version == worldVersion && c == center && d == dimensions;
        }
        void Keep(uint64_t version, const Vec3& c, const Vec3& d, const Shape& s) {
            valid = true, worldVersion = version, center = c, dimensions = d, shape = s;
        }
    };
    mutable KeptShape kept_;

  private:
    uint64_t serial_;
};

}  // namespace engine
