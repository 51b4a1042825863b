#pragma once
// The tile of each theme, as the track expects it: a root with its motion (PlatformJoker) and
// colour index, the child "Square" (tagged "Block"; its local scale is the tile's size; its trigger
// volume is the landing surface) with the centre mark "Perfect", the sparkle "PS", the ring
// "HitShadow" and, where the theme has one, the glow "TOP-FIRE"; the label "Text" (flat on the wide
// tile, or standing above it in the themes 6 and 7); and the centre line that tells which colour
// the ball last crossed. Theme 7 paints "Square/Obj/Color" and outlines it with "Square/Obj/Stroke".
#include <functional>

#include "engine/core/Curve.h"
#include "game/scenes/ThemeData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TileModels {
  public:
    using Builder = std::function<engine::GameObject*(engine::Transform* parent)>;

    static engine::GameObject* Build(const ThemeData& theme, engine::Transform* parent);  // one tile
    static Builder BuilderFor(const ThemeData& theme);  // builds fresh copies of that theme's tile

    /* THE TILE'S MOTION CURVES */
    static engine::Curve DipCurve();    // landing dip over 1 -> 0: down to -1 and back to rest
    static engine::Curve SweepCurve();  // sideways sweep over 0 -> 1: from -1 to 1, eased at both ends
};
