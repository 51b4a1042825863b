#pragma once
// The physics world: one global gravity, the layer collision matrix, and the step that moves the
// rigid bodies and reports contacts. Physics::Install() hooks the step into the frame loop: once per
// frame, before Start and Update, on scaled time (Time::deltaTime()); at time scale 0 nothing moves
// and no contacts change.
//
// One step:
//   1. every dynamic Rigidbody moves by v*dt + a*dt^2/2 (a = gravity if used, plus forces). Its
//      sphere colliders are swept along that motion, so a fast body cannot pass a thin solid box:
//      it stops at the surface, slides along it and loses the velocity into it; afterwards any
//      remaining penetration is pushed out along the least penetration axis.
//   2. every pair of colliders is tested (after the motion): a pair involving a trigger overlaps,
//      or was crossed by a swept sphere during the step; a pair of solid colliders with at least
//      one dynamic body touches. Colliders moved by their Transform are tested where they are now.
//   3. the pairs are compared with the previous step's: new trigger pairs get OnTriggerEnter, lost
//      ones OnTriggerExit (a pair crossed within one step gets both), new solid pairs
//      OnCollisionEnter. Events are collected during the step and delivered after it, to every
//      active, enabled component of both objects (and of the attached bodies' objects).
//
// A collider that is inactive, disabled or being destroyed takes part in nothing: pairs it was in
// end with an exit to the other side (its own components, being inactive, hear nothing). A collider
// freed at the end of a frame simply leaves its pairs. Colliders of one object or of one body never
// pair with each other.
#include <cstddef>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0};       // where the ray meets the surface
    Vec3 normal{0};      // surface normal there
    float distance = 0;  // from the ray's origin
};

class Physics {
  public:
    /* SET-UP */
    static void Install();  // adds the "physics" hook to the frame loop's Physics phase
    static void Reset();    // default gravity and layers, forgets every contact (tests)

    /* GRAVITY */
    static Vec3 gravity();  // (0, -9.81, 0) by default
    static void SetGravity(const Vec3& g);

    /* STEPPING */
    static void Step(float dt);  // one step of dt seconds; nothing happens when dt <= 0

    /* LAYERS (GameObject::layer, 0 to 31) */
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);  // no contacts between them
    static bool GetIgnoreLayerCollision(int a, int b);
    static void SetTriggersNeedRigidbody(bool need);  // false (default): any pair with a trigger
                                                      // reports; true: only when one side has a Rigidbody

    /* QUERIES */
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = ~0,
                        bool hitTriggers = true);  // nearest collider along the ray
    static size_t contactCount();                  // pairs touching after the last step

  private:
    friend class Collider;
    friend class Rigidbody;
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
    static void Register(Rigidbody* body);
    static void Unregister(Rigidbody* body);
    static void MoveBody(Rigidbody* body, float dt);  // integrates, sweeps and pushes out one body
};

}  // namespace engine
