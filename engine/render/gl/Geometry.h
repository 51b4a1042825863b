#pragma once
// Turning pictures and labels into batch geometry (CPU only): plain, nine-sliced and filled
// rectangles, radial fills, and laid-out text placed on a (possibly rotated) rectangle.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/gl/Batch.h"
#include "engine/text/TextLayout.h"

namespace engine::geometry {

enum class Fill { None, Horizontal, Vertical, Radial360 };

struct Picture {
    const Sprite* sprite = nullptr;  // null: a plain colour
    Color color = Color::White();
    bool sliced = false;
    float borderScale = 1;  // pixels on screen per sprite border pixel
    Fill fill = Fill::None;
    float amount = 1;
    int origin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
                     // Radial360: 0 bottom, 1 right, 2 top, 3 left
    bool clockwise = true;
};

// corners: bottom-left, top-left, top-right, bottom-right (any plane; z kept)
void AddPicture(Batch& batch, const Vec3 corners[4], const Picture& picture);

int RasterSize(float pixelSize);  // the atlas size a glyph of this size is drawn from

// Places laid-out glyphs: box-space point (x, y) goes to origin + x * right + y * up.
// tint, when given, replaces every glyph's colour (its alpha times `alpha`): an outline pass.
// shownScale: the glyphs show at that multiple of their laid-out size (right and up carry it), so
// they are drawn from the rasterisation of the size they show at.
void AddText(Batch& batch, const TextLayout& layout, Vec3 origin, Vec3 right, Vec3 up, float alpha,
             bool snapToPixels, const Color* tint = nullptr, float shownScale = 1);

}  // namespace engine::geometry
