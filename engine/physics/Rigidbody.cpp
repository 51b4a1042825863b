/*
 * Keeps each body on the physics step's list from construction to destruction, and gathers forces
 * for Physics::MoveBody to use up.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {

Rigidbody::Rigidbody() { Physics::Register(this); }

Rigidbody::~Rigidbody() { Physics::Unregister(this); }

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // Zero or negative mass makes Force and Impulse do nothing; at mass 2, a force of 10 adds 5.
    float inverseMass = mass > 0 ? 1.0f / mass : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            acceleration_ += force * inverseMass;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force * inverseMass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

bool Rigidbody::simulated() const {
    // The null test must precede destroying(), which dereferences the object.
    return !isKinematic && gameObject() && isActiveAndEnabled() && !gameObject()->destroying();
}

}  // namespace engine
