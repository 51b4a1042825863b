#pragma once
// Pictures the game scenes draw that the engine's generated textures do not have: a soft-edged
// triangle (pine trees), a floor grid (the arcade floor) and a soft glow; each made once.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class SceneArt {
  public:
    static std::shared_ptr<engine::Sprite> Triangle();            // white, point up, anti-aliased edges
    static std::shared_ptr<engine::Texture> Grid(int cells = 8);  // white lines on clear, repeating
    static std::shared_ptr<engine::Sprite> Glow();                // white, alpha falling off from the centre
    static std::shared_ptr<engine::Sprite> Ring();                // a thin white ring
};
