#pragma once
// A tile's motion: sideways moving, the fly-in when it is placed and the sink when it is landed on.
// For now it records what it was asked to do and keeps the tile where the track put it; the motion
// itself (curves, ping-pong, sink depth) is still to come.
#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class PlatformJoker : public engine::Component {
  public:
    engine::ParticleSystem* particleBottum = nullptr;  // the effect under the tile (optional)

    /* MOTION */
    void Moving(bool isMoving, bool forward, bool pingPong);  // starts or stops sideways motion
    void StopMoving() { isMoving = false; }
    void FlyEffect() { ++flyCount; }    // the tile flies into place
    void SinkEffect() { ++sinkCount; }  // the tile sinks under the ball

    /* READING (the track's tests and the camera) */
    bool isMoving = false;
    bool forward = false;
    bool pingPong = false;
    int flyCount = 0;
    int sinkCount = 0;
};
