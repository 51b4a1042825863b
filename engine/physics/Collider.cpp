#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
uint64_t nextSerial = 1;
}

Collider::Collider() : serial_(nextSerial++) { Physics::Register(this); }

Collider::~Collider() { Physics::Unregister(this); }

bool Collider::takesPart() const {
    return gameObject() && isActiveAndEnabled() && !gameObject()->destroying();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled())
                return body;
    return nullptr;
}

}  // namespace engine
