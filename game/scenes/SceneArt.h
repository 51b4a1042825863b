#pragma once
// Pictures the game scenes draw that the engine's generated textures do not have: shaded pine and
// blossom crowns (lit from the upper left, their tint multiplied in), a floor grid (the arcade
// floor), the other floors' detail, a soft glow and the sky pictures; the fixed ones are made once.
#include <memory>
#include <string>

#include "engine/core/Color.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class SceneArt {
  public:
    static std::shared_ptr<engine::Sprite> Pine();     // three tiers, point up, base along the bottom
    static std::shared_ptr<engine::Sprite> Blossom();  // a round cluster of shaded puffs
    static std::shared_ptr<engine::Texture> Grid(int cells = 8);  // white lines on clear, repeating
    // A floor's detail in white on clear, repeating: "ripples" (soft wavy bands across the way,
    // dunes or waves) or "tufts" (scattered soft spots: grass, petals, snow, sprinkles); null for
    // any other kind.
    static std::shared_ptr<engine::Texture> GroundDetail(const std::string& kind);
    static std::shared_ptr<engine::Sprite> Glow();                // white, alpha falling off from the centre
    static std::shared_ptr<engine::Sprite> Ring();                // a thin white ring
    // A sky for a full-screen background: top colour at the top edge blending into the bottom colour
    // at `horizon` (share of the height from the bottom) and flat below it. Wider than any window, so
    // covering the screen only crops its sides and the horizon stays where the camera puts it.
    static std::shared_ptr<engine::Texture> Sky(const engine::Color& top, const engine::Color& bottom,
                                                float horizon);
};
