#pragma once
// Every live game object, in creation order, and the passes the frame loop runs over them.
// Game code rarely needs this; it is the engine's side of GameObject and Component.
#include <cstddef>
#include <vector>

namespace engine {

class GameObject;
class Component;

class World {
  public:
    /* PASSES, in frame order */
    static void RunStarts();  // Start of every component enabled since the last pass
    static void RunUpdate();
    static void RunLateUpdate();
    static void FlushDestroys();  // OnDisable / OnDestroy, then frees; repeats until none left
    static void BroadcastApplicationPause(bool paused);
    static void BroadcastApplicationQuit();

    /* SCENES */
    static void DestroySceneObjects();  // every object not kept across scene changes, now
    static void Clear();                // every object, now (tests, shutdown)

    /* BUILDING: Awake and OnEnable wait until the outermost scope closes, so a builder can set
       every field of its components before they wake up. */
    static void BeginBuild();
    static void EndBuild();

    /* READING */
    static std::vector<GameObject*>& roots();  // root objects in sibling order
    static size_t objectCount();
    static void ForEachObject(void (*visit)(GameObject*, void*), void* context);

  private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    static void Register(GameObject* object);
    static void ComponentBecameActive(Component* component);    // Awake / OnEnable / queue Start
    static void ComponentBecameInactive(Component* component);  // OnDisable
    static void Relist(Component* component);  // after its enabled, active or destroying state changed
    static void QueueDestroy(GameObject* object);
    static void QueueDestroy(Component* component);
};

// Holds Awake / OnEnable of everything created inside it until it ends.
class BuildScope {
  public:
    BuildScope() { World::BeginBuild(); }
    ~BuildScope() { World::EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
