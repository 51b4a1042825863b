#pragma once
// A picture drawn by sprites and UI images: a texture, the part of it used (in pixels, from the
// top-left), and a border for nine-slice drawing (pixels kept unscaled at each edge).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct Sprite {
    std::shared_ptr<Texture> texture;
    Vec4 rect{0, 0, 0, 0};      // x, y, width, height in texture pixels (0 size: the whole texture)
    Vec4 border{0, 0, 0, 0};    // left, bottom, right, top in pixels (0: stretched as one quad)
    float pixelsPerUnit = 100;  // texture pixels per world unit (sprites in 3D)
    std::string name;

    /* CREATION */
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec4 border = Vec4(0),
                                          std::string name = "");  // the whole texture

    /* READING */
    Vec4 pixelRect() const;  // rect, or the whole texture when rect is empty
    Vec4 uvRect() const;     // u0, v0, u1, v1 (v from the top)
    bool sliced() const { return border != Vec4(0); }
};

}  // namespace engine
