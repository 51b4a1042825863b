#include "engine/render/gl/Geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "engine/text/GlyphAtlas.h"

namespace engine::geometry {
namespace {

struct Frame {
    Vec3 origin, ex, ey;  // origin at the bottom-left; ex, ey span the whole rectangle
    Vec3 At(float s, float t) const { return origin + ex * s + ey * t; }
};

struct UvFrame {
    Vec4 uv;  // u0, v0 (top), u1, v1 (bottom)
    Vec2 At(float s, float t) const { return {uv.x + (uv.z - uv.x) * s, uv.w + (uv.y - uv.w) * t}; }
};

void AddSub(Batch& batch, const Frame& f, const UvFrame& uvf, float s0, float t0, float s1, float t1,
            const Color& color, BatchMode mode, const Texture* texture) {
    if (s1 <= s0 || t1 <= t0) return;
    const Vec3 p[4] = {f.At(s0, t0), f.At(s0, t1), f.At(s1, t1), f.At(s1, t0)};
    const Vec2 uv[4] = {uvf.At(s0, t0), uvf.At(s0, t1), uvf.At(s1, t1), uvf.At(s1, t0)};
    batch.AddQuad(p, uv, color, mode, texture);
}

// The nine-slice grid: pixel borders kept at their scaled size, the middle stretched; only the part
// inside the window [s0, s1] x [t0, t1] of the rectangle is drawn (a filled bar with round ends).
void AddSliced(Batch& batch, const Frame& f, const Sprite& sprite, const Color& color, float borderScale,
               Vec4 window = {0, 0, 1, 1}) {
    const Texture* texture = sprite.texture.get();
    float width = glm::length(f.ex), height = glm::length(f.ey);
    if (width <= 0 || height <= 0) return;
    Vec4 px = sprite.pixelRect();
    Vec4 uv = sprite.uvRect();
    Vec4 b = sprite.border * borderScale;  // left, bottom, right, top in screen units
    float shrinkX = b.x + b.z > width ? width / (b.x + b.z) : 1;
    float shrinkY = b.y + b.w > height ? height / (b.y + b.w) : 1;
    float xs[4] = {0, b.x * shrinkX / width, 1 - b.z * shrinkX / width, 1};
    float ys[4] = {0, b.y * shrinkY / height, 1 - b.w * shrinkY / height, 1};
    float du = (uv.z - uv.x) / std::max(px.z, 1.0f), dv = (uv.w - uv.y) / std::max(px.w, 1.0f);
    float us[4] = {uv.x, uv.x + sprite.border.x * du, uv.z - sprite.border.z * du, uv.z};
    float vs[4] = {uv.w, uv.w - sprite.border.y * dv, uv.y + sprite.border.w * dv, uv.y};
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            float sa = std::max(xs[i], window.x), sb = std::min(xs[i + 1], window.z);
            float ta = std::max(ys[j], window.y), tb = std::min(ys[j + 1], window.w);
            if (sb <= sa || tb <= ta) continue;
            float spanS = xs[i + 1] - xs[i], spanT = ys[j + 1] - ys[j];
            float ua = lerp(us[i], us[i + 1], (sa - xs[i]) / spanS),
                  ub = lerp(us[i], us[i + 1], (sb - xs[i]) / spanS);
            float va = lerp(vs[j], vs[j + 1], (ta - ys[j]) / spanT),
                  vb = lerp(vs[j], vs[j + 1], (tb - ys[j]) / spanT);
            const Vec3 p[4] = {f.At(sa, ta), f.At(sa, tb), f.At(sb, tb), f.At(sb, ta)};
            const Vec2 q[4] = {{ua, va}, {ua, vb}, {ub, vb}, {ub, va}};
            batch.AddQuad(p, q, color, BatchMode::Texture, texture);
        }
}

// A point on the unit square's edge in the direction of angle a (radians) from its centre.
Vec2 EdgePoint(float a) {
    Vec2 d(std::cos(a), std::sin(a));
    float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * t;
}

void AddRadial(Batch& batch, const Frame& f, const UvFrame& uvf, const Picture& p, BatchMode mode,
               const Texture* texture) {
    const float pi = glm::pi<float>();
    static const float starts[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
    float start = starts[std::clamp(p.origin, 0, 3)];
    float sweep = 2 * pi * std::clamp(p.amount, 0.0f, 1.0f) * (p.clockwise ? -1 : 1);
    if (sweep == 0) return;
    // The fan: the centre, the start edge point, every square corner passed, the end edge point.
    std::vector<Vec2> unit{{0.5f, 0.5f}, EdgePoint(start)};
    const float corners[4] = {pi / 4, 3 * pi / 4, 5 * pi / 4, 7 * pi / 4};
    std::vector<float> passed;
    for (int turn = -2; turn <= 2; ++turn)
        for (float c : corners) {
            float a = c + turn * 2 * pi;
            float rel = (a - start) / sweep;  // in (0, 1) when passed going the sweep's way
            if (rel > 0 && rel < 1) passed.push_back(rel);
        }
    std::sort(passed.begin(), passed.end());
    for (float rel : passed) unit.push_back(EdgePoint(start + rel * sweep));
    unit.push_back(EdgePoint(start + sweep));
    std::vector<Vec3> points;
    std::vector<Vec2> uvs;
    for (const Vec2& u : unit) {
        points.push_back(f.At(u.x, u.y));
        uvs.push_back(uvf.At(u.x, u.y));
    }
    batch.AddFan(points, uvs, p.color, mode, texture);
}

}  // namespace

void AddPicture(Batch& batch, const Vec3 corners[4], const Picture& picture) {
    Frame f{corners[0], corners[3] - corners[0], corners[1] - corners[0]};
    const Sprite* sprite = picture.sprite && picture.sprite->texture ? picture.sprite : nullptr;
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    BatchMode mode = sprite ? BatchMode::Texture : BatchMode::Colour;
    UvFrame uvf{sprite ? sprite->uvRect() : Vec4(0, 0, 1, 1)};
    float amount = std::clamp(picture.amount, 0.0f, 1.0f);
    switch (picture.fill) {
        case Fill::None:
            if (sprite && picture.sliced && sprite->sliced())
                AddSliced(batch, f, *sprite, picture.color, picture.borderScale);
            else
                AddSub(batch, f, uvf, 0, 0, 1, 1, picture.color, mode, texture);
            break;
        case Fill::Horizontal:
            if (sprite && picture.sliced && sprite->sliced())
                AddSliced(batch, f, *sprite, picture.color, picture.borderScale,
                          picture.origin == 1 ? Vec4(1 - amount, 0, 1, 1) : Vec4(0, 0, amount, 1));
            else if (picture.origin == 1)
                AddSub(batch, f, uvf, 1 - amount, 0, 1, 1, picture.color, mode, texture);
            else
                AddSub(batch, f, uvf, 0, 0, amount, 1, picture.color, mode, texture);
            break;
        case Fill::Vertical:
            if (sprite && picture.sliced && sprite->sliced())
                AddSliced(batch, f, *sprite, picture.color, picture.borderScale,
                          picture.origin == 1 ? Vec4(0, 1 - amount, 1, 1) : Vec4(0, 0, 1, amount));
            else if (picture.origin == 1)
                AddSub(batch, f, uvf, 0, 1 - amount, 1, 1, picture.color, mode, texture);
            else
                AddSub(batch, f, uvf, 0, 0, 1, amount, picture.color, mode, texture);
            break;
        case Fill::Radial360:
            if (amount >= 1)
                AddSub(batch, f, uvf, 0, 0, 1, 1, picture.color, mode, texture);
            else
                AddRadial(batch, f, uvf, picture, mode, texture);
            break;
    }
}

int RasterSize(float pixelSize) {
    // Exact sizes for small text; steps of 4 above, so scale animations reuse a few rasterisations.
    if (pixelSize <= 40) return std::max(1, static_cast<int>(std::lround(pixelSize)));
    return std::min(512, static_cast<int>(std::lround(pixelSize / 4)) * 4);
}

void AddText(Batch& batch, const TextLayout& layout, Vec3 origin, Vec3 right, Vec3 up, float alpha,
             bool snapToPixels, const Color* tint, float shownScale) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    for (const LaidOutGlyph& g : layout.glyphs) {
        // A scaled size to 1/1024 pixel: the rounding of the product must not pick another rasterisation
        // than the label laid out at that size would (28.4999 for 28.5).
        const float shown = shownScale == 1 ? g.size : std::round(g.size * shownScale * 1024) / 1024;
        int raster = RasterSize(shown);
        const AtlasGlyph& a = atlas.Get(*g.font, g.codepoint, raster);
        if (a.width == 0) continue;
        float k = g.size / raster;
        float left = g.pen.x + a.left * k, top = g.pen.y + a.top * k;
        if (snapToPixels && k == 1) {
            // Whole pixels keep small text sharp when the label is not rotated or scaled.
            left = std::round(left + origin.x) - origin.x;
            top = std::round(top + origin.y) - origin.y;
        }
        float rightX = left + a.width * k, bottom = top - a.height * k;
        float slant = g.italic ? 0.2f : 0.0f;
        auto at = [&](float x, float y) { return origin + right * (x + (y - g.pen.y) * slant) + up * y; };
        const Vec3 p[4] = {at(left, bottom), at(left, top), at(rightX, top), at(rightX, bottom)};
        const Vec2 uv[4] = {{a.u0, a.v1}, {a.u0, a.v0}, {a.u1, a.v0}, {a.u1, a.v1}};
        Color c = tint ? *tint : g.color;
        c.a *= alpha;
        batch.AddQuad(p, uv, c, BatchMode::Glyph, nullptr);
    }
}

}  // namespace engine::geometry
