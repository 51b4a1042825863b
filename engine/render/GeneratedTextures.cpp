/*
 * Computes masks and gradients pixel by pixel and keeps one shared copy for each key. The mask
 * functions give MakeAlphaMask a key and a coverage function; the sprite functions wrap the
 * textures in a second cache. A lookup compares only the key, so whatever changes the pixels must
 * be part of it.
 */
#include "engine/render/GeneratedTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Texture>>& TextureCache() {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

std::map<std::string, std::shared_ptr<Sprite>>& SpriteCache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Rounds to the nearest step rather than down: 0.5 gives 127.5 and so 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// White pixels whose alpha is coverage(x, y) at each pixel centre.
std::shared_ptr<Texture> MakeAlphaMask(const std::string& key, int w, int h,
                                       const std::function<float(float, float)>& coverage) {
    auto& cache = TextureCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Filling with 255 already makes the colour white; the loop then writes just the fourth byte
    // of each pixel, the alpha.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[(static_cast<size_t>(y) * w + x) * 4 + 3] = Byte(coverage(x + 0.5f, y + 0.5f));
    auto texture = std::make_shared<Texture>(w, h, std::move(px), key);
    cache[key] = texture;
    return texture;
}

}  // namespace

std::shared_ptr<Texture> GeneratedTextures::White() {
    return MakeAlphaMask("white", 4, 4, [](float, float) { return 1.0f; });
}

std::shared_ptr<Texture> GeneratedTextures::SoftCircle(int size) {
    size = std::max(size, 2);
    float r = size * 0.5f;
    return MakeAlphaMask("soft-circle-" + std::to_string(size), size, size, [r](float x, float y) {
        float d = std::hypot(x - r, y - r) / r;
        // Smoothstep from the edge inwards: a quarter of the radius out, t is 0.75 and alpha 0.84.
        // The slope is zero at both ends, so no hard rim shows.
        float t = std::clamp(1.0f - d, 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    });
}

std::shared_ptr<Texture> GeneratedTextures::Circle(int size) {
    size = std::max(size, 2);
    float r = size * 0.5f;
    return MakeAlphaMask("circle-" + std::to_string(size), size, size, [r](float x, float y) {
        // The halves cancel, leaving r - d: with size 128, a pixel centre 63.25 from the middle
        // gets 0.75, so the edge fades over one pixel.
        return std::clamp(r - 0.5f - std::hypot(x - r, y - r) + 0.5f, 0.0f, 1.0f);
    });
}

std::shared_ptr<Texture> GeneratedTextures::Ring(int size, float thickness) {
    size = std::max(size, 2);
    float r = size * 0.5f;
    // Size 64 and thickness 0.25 give 31 * 0.75 = 23.25, the distance at which the inner edge is
    // half covered.
    float inner = (r - 1) * (1 - std::clamp(thickness, 0.0f, 1.0f));
    return MakeAlphaMask("ring-" + std::to_string(size) + "-" + std::to_string(thickness), size, size,
                         [r, inner](float x, float y) {
                             float d = std::hypot(x - r, y - r);
                             return std::min(std::clamp(r - 0.5f - d + 0.5f, 0.0f, 1.0f),
                                             std::clamp(d - inner + 0.5f, 0.0f, 1.0f));
                         });
}

std::shared_ptr<Texture> GeneratedTextures::RoundedRect(int width, int height, int radius) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Corners larger than half the shorter side would overlap, so the radius is capped: 40 x 20
    // with radius 15 uses 10.
    float rad = static_cast<float>(std::clamp(radius, 0, std::min(width, height) / 2));
    float w = static_cast<float>(width), h = static_cast<float>(height);
    std::string key =
        "rounded-" + std::to_string(width) + "x" + std::to_string(height) + "-" + std::to_string(radius);
    return MakeAlphaMask(key, width, height, [=](float x, float y) {
        // Signed distance to the rounded rectangle, negative inside.
        float qx = std::abs(x - w * 0.5f) - (w * 0.5f - rad);
        float qy = std::abs(y - h * 0.5f) - (h * 0.5f - rad);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        float inside = std::min(std::max(qx, qy), 0.0f);
        // In a 20 x 20 square with radius 8, the corner pixel has qx = qy = 7.5, so outside is
        // 10.6 and the result clamps to 0. Halfway along the left edge the distance is 7.5 - 8 =
        // -0.5, which gives 1.
        return std::clamp(0.5f - (outside + inside - rad), 0.0f, 1.0f);
    });
}

std::shared_ptr<Texture> GeneratedTextures::VerticalGradient(const Color& top, const Color& bottom,
                                                             int height) {
    // At least two rows, since the blend below divides by height - 1. Row 0 gets top and the last
    // row bottom.
    height = std::max(height, 2);
    std::string key =
        "vgradient-" + top.ToHex(true) + "-" + bottom.ToHex(true) + "-" + std::to_string(height);
    auto& cache = TextureCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::vector<uint8_t> px(static_cast<size_t>(height) * 4 * 2);
    for (int y = 0; y < height; ++y) {
        Color c = Color::Lerp(top, bottom, y / float(height - 1));
        for (int x = 0; x < 2; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 2 + x) * 4];
            p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
        }
    }
    auto texture = std::make_shared<Texture>(2, height, std::move(px), key);
    cache[key] = texture;
    return texture;
}

std::shared_ptr<Sprite> GeneratedTextures::WhiteSprite() {
    auto& cache = SpriteCache();
    auto& s = cache["white"];
    if (!s) s = Sprite::Create(White(), Vec4(0), "white");
    return s;
}

std::shared_ptr<Sprite> GeneratedTextures::CircleSprite(int size) {
    auto& s = SpriteCache()["circle-" + std::to_string(size)];
    if (!s) s = Sprite::Create(Circle(size), Vec4(0), "circle");
    return s;
}

std::shared_ptr<Sprite> GeneratedTextures::RoundedRectSprite(int radius) {
    radius = std::max(radius, 1);
    auto& s = SpriteCache()["rounded-" + std::to_string(radius)];
    if (!s) {
        // Radius 8 makes a 20-pixel square with 9-pixel borders, which leaves 2 solid pixels in
        // the middle to stretch.
        int size = radius * 2 + 4;
        float b = static_cast<float>(radius + 1);
        s = Sprite::Create(RoundedRect(size, size, radius), Vec4(b, b, b, b), "rounded");
    }
    return s;
}

void GeneratedTextures::Clear() {
    // Textures and sprites held elsewhere live on through their shared pointers; the next request
    // builds a new copy.
    TextureCache().clear();
    SpriteCache().clear();
}

}  // namespace engine
