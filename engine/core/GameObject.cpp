/*
 * Creates objects in the hierarchy, spreads activation and destruction down it, and finds objects
 * by name, path or tag. An object is effectively active only if its own flag and its parent's
 * effective state both are; RefreshActive recomputes this and reports changes to World. Destroy
 * marks at once and queues the removal with World, and the searches here skip marked objects from
 * then on.
 */
#include "engine/core/GameObject.h"

#include <sstream>

#include "engine/core/World.h"

namespace engine {
namespace {
// Counting starts at 1, so a serial given out differs from the 0 of a component not yet attached.
uint64_t nextObjectSerial = 1;
uint64_t nextComponentSerial = 1;
}  // namespace

GameObject::GameObject(std::string objectName)
    : name(std::move(objectName)), transform_(this), serial_(nextObjectSerial++) {
    // Room for the component types an object is usually asked for, taken now: an object first
    // shown or laid out mid-run then looks them up without allocating.
    lookups_.reserve(kLookupRoom);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    auto* object = new GameObject(name);
    World::Register(object);
    if (parent) {
        // Both sides of the link are set here: the child's parent and the parent's list of
        // children.
        object->transform_.parent_ = parent;
        parent->children_.push_back(&object->transform_);
    } else {
        World::roots().push_back(object);
    }
    // A new object has no components to notify, so the state is set directly instead of through
    // RefreshActive.
    object->activeInHierarchy_ = !parent || parent->gameObject()->activeInHierarchy();
    return object;
}

void GameObject::Attach(Component* component) {
    // The back pointer and serials are set before World hears of the component, so code run from
    // there can already reach the object.
    component->gameObject_ = this;
    component->objectSerial_ = serial_;
    component->serial_ = nextComponentSerial++;
    World::ComponentBecameActive(component);
    World::Relist(component);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive parent this only records the wish; it takes effect when the parent becomes
    // active.
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Children depend on this object only through its effective state, so if that is unchanged the
    // whole subtree can be left alone.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks and the children's turn, because both read it.
    activeInHierarchy_ = now;
    // Index loops: a callback may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (now) {
            World::ComponentBecameActive(c);
        } else {
            World::ComponentBecameInactive(c);
            // Deactivating the object ends its routines for good; Component::SetEnabled(false)
            // makes no such call.
            Routines::StopAll(c);
        }
        World::Relist(c);
    }
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->gameObject_->RefreshActive();
}

bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts, so moving an object under another root can change the answer.
    return t->gameObject()->persistent_;
}

// Marks the whole subtree, while Destroy queues only its top object.
void GameObject::MarkDestroying() {
    destroying_ = true;
    for (auto& c : components_) {
        c->destroying_ = true;
        World::Relist(c.get());
    }
    // Drops remembered component lookups, which may point to components now marked.
    ForgetLookups();
    for (Transform* child : transform_.children_) child->gameObject_->MarkDestroying();
}

namespace {

GameObject* FindByPath(const std::string& path) {
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    for (GameObject* root : World::roots()) {
        if (root->name != rootName || root->destroying()) continue;
        GameObject* found = root;
        if (slash != std::string::npos) {
            // For "Canvas/Panel/Button" the root is Canvas and "Panel/Button" is looked up below
            // it.
            Transform* t = root->transform().Find(path.substr(slash + 1));
            found = t ? t->gameObject() : nullptr;
        }
        // An inactive or marked match does not end the search; another root of the same name may
        // still hold an active one.
        if (found && found->activeInHierarchy() && !found->destroying()) return found;
    }
    return nullptr;
}

struct Search {
    // Borrowed from the caller, so a Search must not outlive the call that made it.
    const std::string* text;
    bool byTag;
    bool all;
    std::vector<GameObject*> found;
};

void Visit(GameObject* object, void* context) {
    auto* s = static_cast<Search*>(context);
    // The walk itself is not cut short; once a single search has its hit, the remaining visits
    // return here.
    if (!s->all && !s->found.empty()) return;
    if (!object->activeInHierarchy() || object->destroying()) return;
    if ((s->byTag ? object->tag : object->name) == *s->text) s->found.push_back(object);
}

}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) {
    // A name without a slash matches at any depth; a path has to start at a root.
    if (nameOrPath.find('/') != std::string::npos) return FindByPath(nameOrPath);
    Search s{&nameOrPath, false, false, {}};
    World::ForEachObject(Visit, &s);
    return s.found.empty() ? nullptr : s.found.front();
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    Search s{&tag, true, false, {}};
    World::ForEachObject(Visit, &s);
    return s.found.empty() ? nullptr : s.found.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    Search s{&tag, true, true, {}};
    World::ForEachObject(Visit, &s);
    return s.found;
}

void Destroy(GameObject* object) {
    // A child already marked through its parent stops here as well, so it is not queued a second
    // time.
    if (!object || object->destroying_) return;
    object->MarkDestroying();
    World::QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->destroying_) return;
    // Marked before Relist, so World sees the mark when it decides on the lists.
    component->destroying_ = true;
    World::Relist(component);
    if (component->gameObject_) component->gameObject_->ForgetLookups();
    World::QueueDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = object->transform().root();
    // The mark goes to the root, so the object's entire tree becomes persistent with it.
    root->gameObject()->persistent_ = true;
}

}  // namespace engine
