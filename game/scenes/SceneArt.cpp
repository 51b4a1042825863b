#include "game/scenes/SceneArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/GeneratedTextures.h"

namespace {

std::vector<uint8_t> WhiteWithAlpha(int w, int h, float (*alphaAt)(float u, float v)) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);  // from the top
            px[static_cast<size_t>((y * w + x) * 4 + 3)] =
                static_cast<uint8_t>(std::clamp(alphaAt(u, v), 0.0f, 1.0f) * 255.0f);
        }
    return px;
}

}  // namespace

std::shared_ptr<engine::Sprite> SceneArt::Triangle() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int size = 128;
        auto alpha = [](float u, float v) {
            // Point at the top centre, base along the bottom; a one-pixel soft edge.
            const float half = v * 0.5f;
            const float edge = half - std::fabs(u - 0.5f);
            return std::min(edge * 128.0f, (1.0f - v) * 128.0f + 1.0f);
        };
        auto texture =
            std::make_shared<engine::Texture>(size, size, WhiteWithAlpha(size, size, alpha), "triangle");
        return engine::Sprite::Create(texture, engine::Vec4(0), "triangle");
    }();
    return sprite;
}

std::shared_ptr<engine::Texture> SceneArt::Grid(int cells) {
    static std::shared_ptr<engine::Texture> texture = [cells] {
        constexpr int size = 256;
        std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
        const int cell = size / std::max(1, cells);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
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
        const engine::Color c = engine::Color::Lerp(top, bottom, 1.0f - (1.0f - t) * (1.0f - t));
        const uint8_t rgb[3] = {static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f),
                                static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f),
                                static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f)};
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) px[static_cast<size_t>((y * w + x) * 4 + k)] = rgb[k];
    }
    return std::make_shared<engine::Texture>(w, h, std::move(px), "sky");
}
