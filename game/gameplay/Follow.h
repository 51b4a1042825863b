#pragma once
// The camera of the game scene. When created it builds the selected ball from its list of ball
// models; every frame, after all other per-frame work, it closes on the ball while the run is live:
// sideways by a fixed share of the gap, forwards by a share that grows with the song's tempo, both
// per frame. The height it was built at is kept. An optional overlay rides a fixed distance ahead.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefabs.h"

namespace engine {
class GameObject;
}

class Follow : public engine::Component {
  public:
    /* SCENE FIELDS */
    std::vector<engine::Prefabs::Builder> listModelPrefab;  // one ball model per ball, in ball order
    engine::Vec3 locationInstiate{0, 0.2f, 0};              // where the ball is created
    engine::GameObject* overlay = nullptr;                  // kept zOverlay ahead of the camera (optional)

    /* STATE */
    engine::GameObject* aim = nullptr;  // the created ball
    float y = 0;                        // camera height kept when created
    float zOverlay = 0;                 // overlay z minus camera z when created
    float deltaZ = 0;                   // last z gap between the target and the camera

    /* CLOSING */
    void Close();                  // one frame's closing on the ball (LateUpdate calls it)
    static float SidewaysShare();  // share of the x gap closed per frame
    static float ForwardShare();   // share of the z gap closed per frame

    /* LIFECYCLE */
    void Awake() override;  // creates the selected ball
    void LateUpdate() override { Close(); }
};
