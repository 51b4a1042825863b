/*
 * Awake claims the object's name in the shared registry or destroys the object, and OnDestroy
 * gives the claim up.
 */
#include "game/data/utils/GlobalData.h"

#include "engine/core/GameObject.h"

namespace Velmora::Utils {

bool GlobalData::IsRegistered(const std::string& name) {
    auto it = registry_.find(name);
    return it != registry_.end() && it->second.get();
}

void GlobalData::Awake() {
    const std::string& name = gameObject()->name;
    if (IsRegistered(name) && registry_[name].get() != gameObject()) {
        engine::Destroy(gameObject());
        return;
    }
    registry_[name] = engine::Ref<engine::GameObject>(gameObject());
    registered_ = true;
    engine::DontDestroyOnLoad(gameObject());
}

void GlobalData::OnDestroy() {
    // A rejected duplicate never set registered_, so its destruction leaves the kept object's
    // entry alone.
    if (!registered_) return;
    auto it = registry_.find(gameObject()->name);
    if (it != registry_.end() && it->second.get() == gameObject()) registry_.erase(it);
}

}  // namespace Velmora::Utils
