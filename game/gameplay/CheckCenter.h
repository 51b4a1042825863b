#pragma once
// The centre effect of a tile: the ball crossing the tile's centre restarts the effect of the tile's
// colour, and tells the track which colour the ball last crossed.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

class indexColor;

class CheckCenter : public engine::Component {
  public:
    class ::indexColor* indexColor = nullptr;           // the tile's colour index (scene)
    std::vector<engine::ParticleSystem*> listParticle;  // one effect per colour index (scene)

    void Start() override;   // every effect hidden
    void Update() override;  // every effect hidden while no run is live
    void OnTriggerEnter(engine::Collider* other) override;

  private:
    void HideAll();
};
