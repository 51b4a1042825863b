#pragma once
// Keeps the fog the colour of the sky at the horizon: each frame the fog takes the bottom colours of
// the shown backgrounds, blended by their alphas in drawing order, so distant tiles and the far end of
// the ground melt into the sky behind them, also while the backgrounds cross-fade.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/BackgroundImage.h"

class SkyFog : public engine::Component {
  public:
    std::vector<engine::BackgroundImage*> backgrounds;  // the scene's skies

    void LateUpdate() override;  // sets the fog colour
    void Apply();                // the same, on demand

  private:
    std::vector<engine::BackgroundImage*> shown_;  // kept between frames, so a frame allocates nothing
};
