/*
 * Connects a component to its object, to World's update lists and to the routine scheduler. A
 * change of the enabled flag is passed on to World, which gets the component relisted afterwards;
 * routines are started and stopped under the component's own pointer.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() { Routines::StopAll(this); }

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before GameObject::Attach there is no object, so only the flag is stored; Attach reports the
    // component to World later.
    if (!gameObject_) return;
    if (enabled)
        World::ComponentBecameActive(this);
    else
        World::ComponentBecameInactive(this);
    World::Relist(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroying_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested: a disabled component on an active object can still start
    // routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
        Log::Warning("Routine not started: " + typeName() + " on inactive object " +
                     (gameObject_ ? gameObject_->name : std::string("?")));
        return 0;
    }
    return Routines::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }

void Component::StopAllRoutines() { Routines::StopAll(this); }

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so engine::Transform becomes Transform.
    if (size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace engine
