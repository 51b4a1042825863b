#pragma once
// A coloured rectangle, optionally textured with a sprite, and optionally drawn only in part
// (filled: a progress bar or a radial timer). Hit-testing always uses the whole rect.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;  // engine/render/Sprite.h: a texture and the part of it used

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /* LOOK (plain fields, read by the renderer) */
    std::shared_ptr<Sprite> sprite;  // null: a plain colour rectangle
    Type type = Type::Simple;        // Sliced uses the sprite's border
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;    // 0..1 of the rect drawn when Filled (values above 1 draw it all)
    int fillOrigin = 0;         // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                                // Radial360: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;  // Radial360 direction
    bool preserveAspect = false;

    float clampedFill() const;  // fillAmount limited to 0..1
};

}  // namespace engine
