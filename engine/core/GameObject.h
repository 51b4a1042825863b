#pragma once
// A named object in a scene: a Transform, a tag, an active flag and the components it owns.
// Game objects are created with Create and removed with Destroy (deferred to the end of the frame).
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject : public Object {
  public:
    /* CREATION (in the current scene; parent may be null) */
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    /* ACTIVATION */
    void SetActive(bool active);  // OnEnable / OnDisable down the hierarchy as it changes
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool persistent() const;                         // survives scene changes (DontDestroyOnLoad on its root)
    bool destroying() const { return destroying_; }  // Destroy was called; gone at the end of the frame

    /* COMPONENTS */
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);  // Awake / OnEnable now, or when the build scope closes
    template <typename T>
    T* GetComponent() const;  // the first component of type T (or derived), or null
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;  // itself first, depth first
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;  // itself first, then up the hierarchy
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /* FINDING (active objects only, like the engine's scene search) */
    static GameObject* Find(const std::string& nameOrPath);  // "Name" anywhere, or "Root/Child"
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    bool CompareTag(const std::string& t) const { return tag == t; }

  private:
    friend class Transform;
    friend class World;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string objectName);
    void Attach(Component* component);
    void RefreshActive();  // recomputes activeInHierarchy down the hierarchy
    void MarkDestroying();
    void ForgetLookups() { lookups_.clear(); }  // after the component list or a destroying flag changes

    // GetComponent<T> answers, found or not, by the address of typeid(T): dynamic_cast walks the
    // class tree comparing type names, too slow for the many lookups made every frame.
    struct Lookup {
        const std::type_info* type;
        const void* found;  // a T*, or null
    };
    static constexpr size_t kLookupRoom = 8;

    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroying_ = false;
    uint64_t serial_;  // creation order
};

void Destroy(GameObject* object);            // it and its children go at the end of the frame
void Destroy(Component* component);          // at the end of the frame
void DontDestroyOnLoad(GameObject* object);  // its root survives scene changes

/* ---- templates ---- */

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    component->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    component->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    components_.push_back(std::move(owned));
    ForgetLookups();
    Attach(component);
    return component;
}

template <typename T>
T* GameObject::GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& lookup : lookups_)
        if (lookup.type == type) return static_cast<T*>(const_cast<void*>(lookup.found));
    T* found = nullptr;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying()) {
            found = t;
            break;
        }
    lookups_.push_back({type, static_cast<const void*>(found)});
    return found;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying()) out.push_back(t);
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* own : GetComponents<T>()) out.push_back(own);
    for (Transform* child : transform_.children())
        for (T* found : child->gameObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(found);
    return out;
}

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
