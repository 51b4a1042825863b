#pragma once
// Keeps its object across scene changes. A registry maps object names to objects: an object whose
// name is already registered destroys itself at once, so a scene loaded again does not duplicate it.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Velmora::Utils {

class GlobalData : public engine::Component {
  public:
    static bool IsRegistered(const std::string& name);  // a live object of that name is kept
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline std::map<std::string, engine::Ref<engine::GameObject>> registry_;
    bool registered_ = false;
};

}  // namespace Velmora::Utils
