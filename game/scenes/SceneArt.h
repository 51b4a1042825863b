#pragma once
// Pictures the game scenes draw that the engine's generated textures do not have: a soft-edged
// triangle (pine trees), a floor grid (the arcade floor), a soft glow and the sky pictures; the
// fixed ones are made once.
#include <memory>

#include "engine/core/Color.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class SceneArt {
  public:
    static std::shared_ptr<engine::Sprite> Triangle();            // white, point up, anti-aliased edges
    static std::shared_ptr<engine::Texture> Grid(int cells = 8);  // white lines on clear, repeating
    static std::shared_ptr<engine::Sprite> Glow();                // white, alpha falling off from the centre
    static std::shared_ptr<engine::Sprite> Ring();                // a thin white ring
    // A sky for a full-screen background: top colour at the top edge blending into the bottom colour
    // at `horizon` (share of the height from the bottom) and flat below it. Wider than any window, so
    // covering the screen only crops its sides and the horizon stays where the camera puts it.
    static std::shared_ptr<engine::Texture> Sky(const engine::Color& top, const engine::Color& bottom,
                                                float horizon);
};
