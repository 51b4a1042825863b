#pragma once
// A streak burst of the score bar: its object removes itself 6 s after it becomes active.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ParticleKetScore : public engine::Component {
  public:
    static constexpr float kLifetime = 6;  // seconds shown
    void OnEnable() override;

  private:
    engine::Routine DestroyLater();
};
