#pragma once
// The one component of type T: the first found in the loaded scenes, else a new object named
// "[@" + T's name + "]" carrying a new T. Outside the running app (no frame has run) it gives null.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Velmora::Utils {

template <typename T>
class SingletonMono {
  public:
    static T* Instance() {
        if (T* live = found_.get()) return live;
        if (!running()) return nullptr;
        for (engine::GameObject* root : engine::World::roots())
            if (T* t = root->GetComponentInChildren<T>(true)) return (found_ = engine::Ref<T>(t)).get();
        auto* object = engine::GameObject::Create("[@]");
        T* created = object->AddComponent<T>();
        found_ = engine::Ref<T>(created);
        object->name = "[@" + TypeName() + "]";
        return created;
    }
    static void Reset() {  // renames the object to T's name
        if (T* live = found_.get()) live->gameObject()->name = TypeName();
    }

  private:
    static std::string TypeName() {
        if (T* live = found_.get()) return live->typeName();
        return "Singleton";
    }
    static bool running() { return engine::Time::frameCount() > 0; }
    static inline engine::Ref<T> found_;
};

}  // namespace Velmora::Utils
