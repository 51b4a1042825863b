#include "engine/core/World.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A component on a pass list, with its place in the walk order copied so that the list can be
// searched while a component is being called.
struct Listed {
    uint64_t objectSerial;
    uint64_t serial;
    Component* component;
};

bool WalksBefore(const Listed& a, const Listed& b) {
    return a.objectSerial != b.objectSerial ? a.objectSerial < b.objectSerial : a.serial < b.serial;
}

// The components the Update and LateUpdate passes call: those whose class defines the method and
// that are enabled on an active object not being destroyed, in object creation order and then in
// their object's component order. A change bumps the version, so a pass can tell that its list
// moved under it.
struct PassList {
    std::vector<Listed> items;
    uint64_t version = 0;

    void Set(const Listed& entry, bool wanted) {
        auto it = std::lower_bound(items.begin(), items.end(), entry, WalksBefore);
        const bool present = it != items.end() && it->component == entry.component;
        if (present == wanted) return;
        if (wanted)
            items.insert(it, entry);
        else
            items.erase(it);
        ++version;
    }
};

struct WorldState {
    PassList updaters, lateUpdaters;
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<GameObject*> roots;                    // sibling order of root objects
    std::vector<Ref<Component>> pendingWake;           // held by an open build scope
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> startRoom;  // the list of the last batch of starts, emptied, for the next
    std::vector<GameObject*> destroyObjects;
    std::vector<Component*> destroyComponents;
    int buildDepth = 0;
};

WorldState& W() {
    static WorldState state;
    return state;
}

bool Runnable(Component* c) { return c->isActiveAndEnabled(); }

template <typename Call>
void ForEachComponent(Call call) {
    auto& objects = W().objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* object = objects[i].get();
        if (!object->activeInHierarchy() || object->destroying()) continue;
        auto& components = object->components();
        for (size_t j = 0; j < components.size(); ++j) call(components[j].get());
    }
}

void Guarded(Component* c, const char* what, void (Component::*method)()) {
    try {
        (c->*method)();
    } catch (const std::exception& e) {
        Log::Error(std::string("Uncaught exception in ") + c->typeName() + "." + what + ": " + e.what());
    }
}

// Calls each listed component that has started and can run, in walk order. A call may enable,
// disable, create or destroy components: the walk then goes on after the one just called, so the
// components met are exactly those a walk over every object would meet.
template <typename Call>
void RunPass(PassList& list, Call call) {
    for (size_t i = 0; i < list.items.size();) {
        const Listed current = list.items[i];
        const uint64_t version = list.version;
        call(current.component);
        if (list.version == version) {
            ++i;
            continue;
        }
        i = static_cast<size_t>(std::upper_bound(list.items.begin(), list.items.end(), current, WalksBefore) -
                                list.items.begin());
    }
}

}  // namespace

std::vector<GameObject*>& World::roots() { return W().roots; }

size_t World::objectCount() { return W().objects.size(); }

void World::ForEachObject(void (*visit)(GameObject*, void*), void* context) {
    auto& objects = W().objects;
    for (size_t i = 0; i < objects.size(); ++i) visit(objects[i].get(), context);
}

void World::Register(GameObject* object) { W().objects.emplace_back(object); }

void World::BeginBuild() { ++W().buildDepth; }

void World::EndBuild() {
    WorldState& w = W();
    if (--w.buildDepth > 0) return;
    // Components created while waking up others are appended and woken in the same pass.
    for (size_t i = 0; i < w.pendingWake.size(); ++i)
        if (Component* c = w.pendingWake[i].get()) ComponentBecameActive(c);
    w.pendingWake.clear();
}

void World::ComponentBecameActive(Component* c) {
    WorldState& w = W();
    GameObject* object = c->gameObject();
    if (c->destroying_ || !object->activeInHierarchy()) return;
    if (w.buildDepth > 0) {
        w.pendingWake.emplace_back(c);
        return;
    }
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, "Awake", &Component::Awake);
    }
    if (c->enabled_ && !c->enableCalled_ && !c->destroying_ && object->activeInHierarchy()) {
        c->enableCalled_ = true;
        Guarded(c, "OnEnable", &Component::OnEnable);
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            w.pendingStart.emplace_back(c);
        }
    }
}

void World::ComponentBecameInactive(Component* c) {
    if (!c->enableCalled_) return;
    c->enableCalled_ = false;
    Guarded(c, "OnDisable", &Component::OnDisable);
}

void World::RunStarts() {
    WorldState& w = W();
    std::vector<Ref<Component>> batch = std::move(w.startRoom);
    batch.clear();
    batch.swap(w.pendingStart);
    for (Ref<Component>& ref : batch) {
        Component* c = ref.get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_) continue;
        if (!Runnable(c)) continue;  // queued again when it is next enabled
        c->started_ = true;
        Guarded(c, "Start", &Component::Start);
    }
    batch.clear();
    w.startRoom = std::move(batch);
}

void World::RunUpdate() {
    RunPass(W().updaters, [](Component* c) {
        if (c->started_ && Runnable(c)) Guarded(c, "Update", &Component::Update);
    });
}

void World::RunLateUpdate() {
    RunPass(W().lateUpdaters, [](Component* c) {
        if (c->started_ && Runnable(c)) Guarded(c, "LateUpdate", &Component::LateUpdate);
    });
}

void World::Relist(Component* c) {
    if (!c->hasUpdate_ && !c->hasLateUpdate_) return;
    const bool wanted = Runnable(c) && !c->gameObject()->destroying();
    if (wanted == c->listed_) return;
    c->listed_ = wanted;
    const Listed entry{c->objectSerial_, c->serial_, c};
    WorldState& w = W();
    if (c->hasUpdate_) w.updaters.Set(entry, wanted);
    if (c->hasLateUpdate_) w.lateUpdaters.Set(entry, wanted);
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachComponent([paused](Component* c) {
        if (!Runnable(c)) return;
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error("Uncaught exception in " + c->typeName() + ".OnApplicationPause: " + e.what());
        }
    });
}

void World::BroadcastApplicationQuit() {
    ForEachComponent([](Component* c) {
        if (Runnable(c)) Guarded(c, "OnApplicationQuit", &Component::OnApplicationQuit);
    });
}

void World::QueueDestroy(GameObject* object) { W().destroyObjects.push_back(object); }

void World::QueueDestroy(Component* component) { W().destroyComponents.push_back(component); }

namespace {

void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

void World::FlushDestroys() {
    WorldState& w = W();
    while (!w.destroyObjects.empty() || !w.destroyComponents.empty()) {
        std::vector<Component*> components;
        components.swap(w.destroyComponents);
        for (Component* c : components) {
            GameObject* owner = c->gameObject();
            if (owner->destroying()) continue;  // goes with its object below
            ComponentBecameInactive(c);
            Routines::StopAll(c);
            if (c->awoken_) Guarded(c, "OnDestroy", &Component::OnDestroy);
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
            owner->ForgetLookups();
        }

        std::vector<GameObject*> roots;
        roots.swap(w.destroyObjects);
        std::vector<GameObject*> doomed;
        for (GameObject* r : roots) CollectSubtree(r, doomed);
        for (GameObject* o : doomed)
            for (auto& c : o->components_) {
                ComponentBecameInactive(c.get());
                Routines::StopAll(c.get());
            }
        for (GameObject* o : doomed)
            for (auto& c : o->components_)
                if (c->awoken_) Guarded(c.get(), "OnDestroy", &Component::OnDestroy);
        for (GameObject* r : roots) r->transform().DetachFromParent();
        std::sort(doomed.begin(), doomed.end());
        doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
        auto& objects = w.objects;
        objects.erase(std::remove_if(
                          objects.begin(), objects.end(),
                          [&](auto& p) { return std::binary_search(doomed.begin(), doomed.end(), p.get()); }),
                      objects.end());
    }
}

void World::DestroySceneObjects() {
    std::vector<GameObject*> roots = W().roots;
    for (GameObject* r : roots)
        if (!r->persistent()) Destroy(r);
    FlushDestroys();
}

void World::Clear() {
    std::vector<GameObject*> roots = W().roots;
    for (GameObject* r : roots) Destroy(r);
    FlushDestroys();
    W().pendingStart.clear();
    W().pendingWake.clear();
}

}  // namespace engine
