#pragma once
// A rigid body: makes its object (and the colliders on it and its children) move under the global
// gravity and its own velocity, integrated exactly for constant acceleration every physics step:
//   position += v * dt + a * dt^2 / 2,   v += a * dt.
// A kinematic body is not moved by physics (game code moves its Transform) but still counts as a
// body for contacts. Bodies do not rotate.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags that freeze the body's movement along world axes.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
};

class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    Vec3 velocity{0};              // world units per second
    bool useGravity = true;        // Physics::gravity() accelerates it
    bool isKinematic = false;      // moved only by its Transform
    float mass = 1;                // divides forces and impulses
    int constraints = FreezeNone;  // RigidbodyConstraints flags

    /* FORCES */
    // Force and Acceleration act through the next step; Impulse and VelocityChange at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    Vec3 pendingAcceleration() const { return acceleration_; }  // from forces, cleared every step

    /* CONTACTS */
    // The velocity just before the last solid contact removed its part into the surface.
    Vec3 preContactVelocity() const { return preContactVelocity_; }

    bool simulated() const;  // active, enabled, not kinematic, not being destroyed

  private:
    friend class Physics;
    Vec3 acceleration_{0};
    Vec3 preContactVelocity_{0};
};

}  // namespace engine
