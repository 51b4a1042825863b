#pragma once
// The sky behind the run. Keeps the fog the colour of the sky at the horizon: each frame the fog
// takes the bottom colours of the shown backgrounds, blended by their alphas in drawing order, so
// distant tiles and the far end of the ground melt into the sky behind them.
//
// It also keeps a base sky under the backgrounds: a copy of the background last shown alone, drawn
// opaque beneath them, with the incoming background drawn over the outgoing one. So while two
// backgrounds cross-fade by their alphas, the picture is always the old sky turning into the new
// one, and never the clear colour showing through both halves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/BackgroundImage.h"

class SkyFog : public engine::Component {
  public:
    std::vector<engine::BackgroundImage*> backgrounds;  // the scene's skies
    engine::BackgroundImage* base = nullptr;            // the opaque sky beneath them (optional)

    void LateUpdate() override;  // the base sky and the fog colour
    void Apply();                // the same, on demand

  private:
    void CollectShown();  // shown_: the backgrounds that show, in drawing order
    void FollowCrossFade();
    std::vector<engine::BackgroundImage*> shown_;  // kept between frames, so a frame allocates nothing
    engine::BackgroundImage* settled_ = nullptr;   // the background last shown alone
};
