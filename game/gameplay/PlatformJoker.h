#pragma once
// A tile's motion: the fly-in when it is laid during a run, the sideways sweep of a moving tile, and
// the dip when it is landed on. Everything moves only while the time scale is 1.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
}

class PlatformJoker : public engine::Component {
  public:
    PlatformJoker();

    /* FIELDS */
    engine::Vec3 move{0.1f, 0, 0};                     // kept for the scene; the motion does not read it
    engine::ParticleSystem* particleBottum = nullptr;  // the effect under the tile (optional)
    engine::Curve curve;                               // dip profile, evaluated from 1 down to 0
    engine::Curve curve_moving;                        // sweep profile, evaluated from 0 to 1
    bool isMoving = false;
    bool forward = false;            // current sweep direction
    float t = 0;                     // sweep phase, 0 to 1
    float movingTime = 0;            // seconds from one end of the sweep to the other
    float center = 0;                // x of the sweep's middle
    float distance = 0;              // sweep amplitude
    float sinkTime = 0;              // dip phase, counts down from 1
    float flyTime = 0;               // fly-in phase, counts down from 1
    engine::Vec3 flyEndPosition{0};  // the tile's laid position

    /* MOTION */
    void Moving(bool isMoving, bool forward, bool isPingPong);  // sets up or stops the sweep
    void StopMoving() { isMoving = false; }
    void FlyEffect();   // the fly-in, only while a run is going on
    void SinkEffect();  // the dip under a landing

    /* LIFECYCLE */
    void Update() override;
    void OnDisable() override;  // dip and fly-in end

  private:
    static bool Theme77();
};
