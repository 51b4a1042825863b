#pragma once
// The app's long-lived services keep the first of their kind: it becomes `instance` and survives
// scene changes, and a later copy (a scene that carries its own) destroys its object.
#include "engine/core/GameObject.h"

namespace Velmora::Utils {

// True when `self` is (now) the instance; false when it was a duplicate and is going away.
template <typename T>
bool KeepFirstInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        engine::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    engine::DontDestroyOnLoad(self->gameObject());
    return true;
}

}  // namespace Velmora::Utils
