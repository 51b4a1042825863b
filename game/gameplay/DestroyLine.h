#pragma once
// Hides its own object `time` seconds after it becomes active (a flash line, a short effect).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class DestroyLine : public engine::Component {
  public:
    float time = 0.5f;  // seconds shown (scene)
    void OnEnable() override;

  private:
    engine::Routine HideLater();
};
