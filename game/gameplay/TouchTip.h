#pragma once
// A closing tip over the game scene: its backdrop, title and text fade in over 2 s; after 3 s it
// opens the results screen and removes itself.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Graphic;
}

class TouchTip : public engine::Component {
  public:
    engine::Graphic* overlay = nullptr;  // (scene, optional)
    engine::Graphic* title = nullptr;
    engine::Graphic* text = nullptr;
    static constexpr float kFade = 2;  // seconds of the fade-in
    static constexpr float kShow = 3;  // seconds until the results screen

    void OnEnable() override;

  private:
    engine::Routine ShowResults();
};
