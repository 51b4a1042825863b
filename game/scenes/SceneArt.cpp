/*
 * Paints the scenes' pictures pixel by pixel from small functions of u and v, which run from 0 to
 * 1 across and down the picture. The crowns return a Shade that ShadedSprite turns into colour and
 * coverage; the floor details return only an alpha over white. Crowns, floor textures, glow and
 * ring sit in function-local statics, so they are made on first use and the same object is shared
 * by later callers. A sky depends on its colours and is made anew on each call.
 */
#include "game/scenes/SceneArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/GeneratedTextures.h"

namespace {

// A shaded picture: each pixel's brightness (0 shadow .. 1 lit) and coverage. The shadow side is
// a cool blue grey rather than black, so a tinted crown keeps its hue in the shade.
struct Shade {
    float light = 1, alpha = 0;
};

// Samples the function at pixel centres, (x + 0.5) / w, and clamps what it returns, so a painter
// may give light above 1 or pass its edge distance in pixels as alpha.
std::shared_ptr<engine::Sprite> ShadedSprite(int w, int h, Shade (*at)(float u, float v), const char* name) {
    const engine::Color shadow(0.52f, 0.58f, 0.76f), lit(1, 1, 1);
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Shade s = at((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
            const engine::Color c = engine::Color::Lerp(shadow, lit, std::clamp(s.light, 0.0f, 1.0f));
            uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
            p[1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
            p[2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
            p[3] = static_cast<uint8_t>(std::clamp(s.alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    auto texture = std::make_shared<engine::Texture>(w, h, std::move(px), name);
    return engine::Sprite::Create(texture, engine::Vec4(0), name);
}

// Three overlapping tiers, each a cone seen from the side: lit on the left, shaded on the right,
// a light lip along its lower edge and a dark band where the tier above overhangs it.
Shade PineAt(float u, float v) {
    // All in shares of the picture; halfWidth is reached at the bottom, and the tier narrows to a
    // point at the top.
    struct Tier {
        float top, bottom, halfWidth;
    };
    // Listed from the top down and the first tier that covers a pixel returns, so an upper tier
    // hides the one below where they overlap, as between v 0.2 and 0.42.
    static const Tier tiers[3] = {{0.0f, 0.42f, 0.28f}, {0.2f, 0.7f, 0.4f}, {0.44f, 0.97f, 0.5f}};
    const float across = u - 0.5f;
    for (int i = 0; i < 3; ++i) {
        const Tier& t = tiers[i];
        if (v < t.top || v > t.bottom) continue;
        const float along = (v - t.top) / (t.bottom - t.top);
        // The floor keeps the division for side from being by zero at the tip, where along is 0.
        const float half = std::max(along * t.halfWidth, 1e-4f);
        // About the distance in pixels to the nearest slanted side, so the sides fade over one
        // pixel. The + 1 keeps the lower edge at full coverage down to t.bottom. For the first
        // tier at v 0.21 and across 0.1, half is 0.14 and the edge 0.04 * 128 = 5.1, which is
        // later clamped to 1.
        const float edge = std::min((half - std::fabs(across)) * 128.0f, (t.bottom - v) * 128.0f + 1.0f);
        if (edge <= 0) continue;
        const float side = across / half;  // -1 left edge .. 1 right edge
        // Falls from 0.85 at the left edge to 0.30 at the right, plus a highlight of up to 0.15
        // centred on side -0.35 that is gone a third to either side. At its centre the light is
        // 0.67 + 0.15 = 0.82.
        float light = 0.85f - 0.55f * (side + 1) * 0.5f + 0.15f * std::max(0.0f, 1 - std::fabs(side + 0.35f) * 3);
        if (along > 0.86f) light += 0.18f;
        // The shadow lies just under the previous tier's lower edge: for the second tier, between
        // v 0.42 and 0.47. The top tier has nothing above it, hence i > 0.
        if (i > 0 && v - tiers[i - 1].bottom < 0.05f && v > tiers[i - 1].bottom) light -= 0.3f;
        return {light, edge};
    }
    return {};
}

// Puffs drawn back to front, each a sphere lit from the upper left and front.
Shade BlossomAt(float u, float v) {
    struct Puff {
        float x, y, r;
    };
    // The order is the drawing order: the two upper puffs come last and cover the lower three.
    static const Puff puffs[5] = {
        {0.3f, 0.62f, 0.22f}, {0.7f, 0.62f, 0.22f}, {0.5f, 0.7f, 0.24f}, {0.36f, 0.38f, 0.24f}, {0.62f, 0.4f, 0.26f}};
    Shade out;
    for (const Puff& p : puffs) {
        const float dx = (u - p.x) / p.r, dy = (v - p.y) / p.r;
        const float d2 = dx * dx + dy * dy;
        const float edge = (1 - std::sqrt(d2)) * p.r * 128.0f;
        if (edge <= 0) continue;
        // The third part of the sphere's normal at this point, facing the viewer: 1 in the puff's
        // middle, 0 at its rim.
        const float dz = std::sqrt(std::max(0.0f, 1 - d2));
        // The normal's dot product with a light direction of about unit length; v grows downwards,
        // so the negative parts point to the upper left. A puff's middle gets 0.67, and so a light
        // of 0.2 + 0.85 * 0.67 = 0.77.
        const float lambert = std::max(0.0f, -0.5f * dx - 0.55f * dy + 0.67f * dz);
        const Shade s{0.2f + 0.85f * lambert, std::min(1.0f, edge)};
        // Blends the puff over those already drawn. Where nothing lies beneath, its light is taken
        // whole, since mixing in the starting light of 1 would leave a pale fringe: a half-covered
        // rim pixel of light 0.6 would become 0.8.
        out = {out.alpha > 0 ? s.light * s.alpha + out.light * (1 - s.alpha) : s.light,
               s.alpha + out.alpha * (1 - s.alpha)};
    }
    return out;
}

// Bands across the way (v), each swaying along it with u, brightest on its crest and fading
// to nothing between crests; whole waves per picture so the floor repeats without a seam.
float RipplesAt(float u, float v) {
    constexpr float kTau = 6.2831853f;
    const float sway = 0.06f * std::sin(kTau * u) + 0.025f * std::sin(2 * kTau * u + 1.3f);
    const float phase = v * 2 + sway;  // two bands per picture
    const float crest = 0.5f + 0.5f * std::cos(kTau * phase);
    // The sixth power narrows the bands: the crest itself gives 0.55, but halfway down, at 0.5,
    // only 0.009 is left.
    return 0.55f * std::pow(crest, 6.0f);
}

// Soft round spots at fixed scattered places (wrapped at the picture's edges).
float TuftsAt(float u, float v) {
    struct Spot {
        float x, y, r;
    };
    static const Spot spots[] = {{0.12f, 0.18f, 0.045f}, {0.41f, 0.09f, 0.03f},  {0.73f, 0.27f, 0.05f},
                                 {0.27f, 0.52f, 0.035f}, {0.58f, 0.61f, 0.055f}, {0.88f, 0.71f, 0.03f},
                                 {0.09f, 0.83f, 0.04f},  {0.46f, 0.92f, 0.03f},  {0.81f, 0.47f, 0.025f}};
    float alpha = 0;
    for (const Spot& s : spots) {
        float dx = std::fabs(u - s.x), dy = std::fabs(v - s.y);
        // The shorter way round the edge, so a spot continues on the opposite side when the
        // texture repeats: u 0.98 is 0.86 from the spot at 0.12 directly, but 0.14 across the
        // seam.
        dx = std::min(dx, 1 - dx);
        dy = std::min(dy, 1 - dy);
        const float d = std::sqrt(dx * dx + dy * dy) / s.r;
        // Flat at 0.7 over the inner two thirds of the radius, then fading to 0 at the rim. Taking
        // the maximum keeps overlapping spots from adding up.
        alpha = std::max(alpha, std::clamp((1 - d) * 3, 0.0f, 1.0f) * 0.7f);
    }
    return alpha;
}

}  // namespace

std::shared_ptr<engine::Sprite> SceneArt::Pine() {
    static std::shared_ptr<engine::Sprite> sprite = ShadedSprite(128, 192, PineAt, "pine");
    return sprite;
}

std::shared_ptr<engine::Sprite> SceneArt::Blossom() {
    static std::shared_ptr<engine::Sprite> sprite = ShadedSprite(128, 128, BlossomAt, "blossom");
    return sprite;
}

std::shared_ptr<engine::Texture> SceneArt::Grid(int cells) {
    static std::shared_ptr<engine::Texture> texture = [cells] {
        constexpr int size = 256;
        // Filled with 255 so the colour stays white everywhere; the loop writes the alpha alone.
        std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
        const int cell = size / std::max(1, cells);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Distance to the nearest cell border on either side. With 32-pixel cells, columns
                // 31, 0 and 1 are solid and the two beyond on each side faint, so a line is
                // centred on the border and also joins across the texture's seam.
                const int dx = std::min(x % cell, cell - x % cell);
                const int dy = std::min(y % cell, cell - y % cell);
                const int d = std::min(dx, dy);
                const float a = d <= 1 ? 1.0f : d <= 3 ? 0.35f : 0.0f;
                px[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(a * 255);
            }
        auto t = std::make_shared<engine::Texture>(size, size, std::move(px), "grid");
        t->wrap = engine::TextureWrap::Repeat;
        return t;
    }();
    return texture;
}

std::shared_ptr<engine::Texture> SceneArt::GroundDetail(const std::string& kind) {
    const auto make = [](float (*at)(float, float), const char* name) {
        constexpr int size = 256;
        std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float a = at((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
                px[static_cast<size_t>((y * size + x) * 4 + 3)] =
                    static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        auto t = std::make_shared<engine::Texture>(size, size, std::move(px), name);
        t->wrap = engine::TextureWrap::Repeat;
        return t;
    };
    // Each kind has its own static inside its branch, so a detail that is not asked for is not
    // painted.
    if (kind == "ripples") {
        static std::shared_ptr<engine::Texture> ripples = make(RipplesAt, "ripples");
        return ripples;
    }
    if (kind == "tufts") {
        static std::shared_ptr<engine::Texture> tufts = make(TuftsAt, "tufts");
        return tufts;
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> SceneArt::Glow() {
    static std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(engine::GeneratedTextures::SoftCircle(128), engine::Vec4(0), "glow");
    return sprite;
}

std::shared_ptr<engine::Sprite> SceneArt::Ring() {
    static std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(engine::GeneratedTextures::Ring(128, 0.12f), engine::Vec4(0), "ring");
    return sprite;
}

std::shared_ptr<engine::Texture> SceneArt::Sky(const engine::Color& top, const engine::Color& bottom,
                                               float horizon) {
    constexpr int w = 512, h = 128;
    // Rows from the top; the blend eases out so the sky near the horizon stays close to its haze.
    const float horizonRow = std::clamp(1.0f - horizon, 0.05f, 1.0f) * static_cast<float>(h);
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y) {
        const float t = std::clamp((static_cast<float>(y) + 0.5f) / horizonRow, 0.0f, 1.0f);
        // With horizon 0.5 the blend spans 64 rows: row 31 has t 0.49 and is already 1 - 0.51 *
        // 0.51 = 0.74 of the way to the bottom colour. From the horizon row down t is 1 and the
        // colour flat.
        const engine::Color c = engine::Color::Lerp(top, bottom, 1.0f - (1.0f - t) * (1.0f - t));
        const uint8_t rgb[3] = {static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f),
                                static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f),
                                static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f)};
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) px[static_cast<size_t>((y * w + x) * 4 + k)] = rgb[k];
    }
    return std::make_shared<engine::Texture>(w, h, std::move(px), "sky");
}
