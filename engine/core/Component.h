#pragma once
// The base of every behaviour attached to a game object. The engine calls, in this order:
// Awake (created), OnEnable, Start (before its first Update; in a newly built scene only after every
// object of the scene was created), Update, routines, LateUpdate, OnDisable, OnDestroy. Physics
// contacts arrive through OnTriggerEnter / OnTriggerExit / OnCollisionEnter. The app's own moments:
// OnApplicationPause (to the background and back) and OnApplicationQuit (the app ends; the pause to
// the background has come first).
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    template <typename T>
    T* GetComponent() const;  // a component of the same object

    /* ENABLING */
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);    // OnEnable / OnDisable when that changes the effect
    bool isActiveAndEnabled() const;  // enabled and its object active in the hierarchy
    bool destroying() const { return destroying_; }

    /* ROUTINES (stopped when the object is deactivated or destroyed) */
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /* LIFECYCLE, called by the engine */
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(Collider* /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    std::string typeName() const;  // the class name, for the object tree

  private:
    friend class GameObject;
    friend class World;
    friend void Destroy(Component*);
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    // Set when the concrete class defines Update / LateUpdate: only those are kept on the frame
    // passes' lists, in the order the engine walks every component (object, then component).
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
    bool listed_ = false;    // on the lists of the components to update
    uint64_t objectSerial_ = 0;  // its object's creation order
    uint64_t serial_ = 0;        // creation order among all components
};

}  // namespace engine

// Component::GetComponent needs the whole GameObject; it is defined there.
#include "engine/core/GameObject.h"
