#pragma once
// Textures and sprites made from pixels computed in code (there are no art files): plain white,
// soft and hard circles, rounded rectangles (nine-sliced), vertical gradients. Each is made once and
// cached under its parameters.
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class GeneratedTextures {
  public:
    /* TEXTURES (white unless said otherwise, so a colour tints them) */
    static std::shared_ptr<Texture> White();                    // 4 x 4 opaque white
    static std::shared_ptr<Texture> SoftCircle(int size = 64);  // alpha falls off smoothly to the edge
    static std::shared_ptr<Texture> Circle(int size = 128);     // an anti-aliased disc
    static std::shared_ptr<Texture> RoundedRect(int width, int height, int radius);  // anti-aliased corners
    static std::shared_ptr<Texture> Ring(
        int size, float thickness);  // a circle outline, thickness in [0, 1] of the radius
    static std::shared_ptr<Texture> VerticalGradient(const Color& top, const Color& bottom, int height = 256);

    /* SPRITES */
    static std::shared_ptr<Sprite> WhiteSprite();
    static std::shared_ptr<Sprite> CircleSprite(int size = 128);
    static std::shared_ptr<Sprite> RoundedRectSprite(int radius);  // nine-sliced: any size keeps its corners

    static void Clear();  // forgets the cache
};

}  // namespace engine
