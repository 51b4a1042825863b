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
    // The object's cached lookup finds its first body; only an object whose first body cannot run
    // needs the walk over its components for another one.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        GameObject* object = t->gameObject();
        Rigidbody* first = object->GetComponent<Rigidbody>();
        if (!first) continue;
        if (first->isActiveAndEnabled()) return first;
        for (auto& c : object->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

}  // namespace engine
