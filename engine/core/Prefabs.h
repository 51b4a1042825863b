#pragma once
// Object templates: builder functions registered by name that create a fresh hierarchy.
#include <functional>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Prefabs {
  public:
    using Builder = std::function<GameObject*(Transform* parent)>;

    static void Register(const std::string& name, Builder builder);  // replaces an earlier one
    static bool Has(const std::string& name);
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);  // null if unknown
    static void Clear();
};

}  // namespace engine
