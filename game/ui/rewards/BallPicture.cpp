/*
 * Computes the pixels of a lit sphere on the CPU and hands the result out as a sprite. Of decides
 * whether the index has a gradient in CoreData, takes that gradient's two end colours or a pale
 * pair, and asks Draw for a texture when its map holds no sprite yet. The map is a function-level
 * static that is not emptied here, so a picture keeps the colours it was first drawn with.
 */
#include "game/ui/rewards/BallPicture.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/data/CoreData.h"

using engine::Color;

namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::shared_ptr<engine::Texture> Draw(Color top, Color bottom) {
    const int n = BallPicture::kSize;
    std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4, 0);
    // One pixel less than half the side (63 of 128), which leaves room for the soft edge inside
    // the texture.
    const float r = n / 2.0f - 1.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f - n / 2.0f) / r, dy = (y + 0.5f - n / 2.0f) / r;
            float d2 = dx * dx + dy * dy;
            float edge = std::clamp((1.0f - std::sqrt(d2)) * r, 0.0f, 1.0f);  // one pixel of soft edge
            // Pixels outside the sphere keep the zeros the buffer was filled with, so they stay
            // transparent.
            if (edge <= 0) continue;
            float dz = std::sqrt(std::max(0.0f, 1.0f - d2));
            // Texture rows run top to bottom: dy < 0 is the upper half.
            float t = std::clamp((dy + 1) / 2, 0.0f, 1.0f);
            Color base(top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                       top.b + (bottom.b - top.b) * t, 1);
            // (dx, dy, dz) is the surface normal, and its product with the light's direction is
            // the brightness. Near the centre dz is about 1, giving 0.45 + 0.55 * 0.7 = 0.835; the
            // side turned away keeps the floor of 0.45.
            float light = 0.45f + 0.55f * std::max(0.0f, -0.45f * dx - 0.55f * dy + 0.7f * dz);
            float shine = std::pow(std::max(0.0f, -0.4f * dx - 0.5f * dy + 0.77f * dz), 24.0f) * 0.8f;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = Byte(base.r * light + shine);
            p[1] = Byte(base.g * light + shine);
            p[2] = Byte(base.b * light + shine);
            p[3] = Byte(edge);
        }
    return std::make_shared<engine::Texture>(n, n, std::move(rgba), "ball");
}

}  // namespace

std::shared_ptr<engine::Sprite> BallPicture::Of(int ball) {
    static std::map<std::pair<int, bool>, std::shared_ptr<engine::Sprite>> drawn;
    const auto* balls = CoreData::instance ? &CoreData::instance->ballGradient : nullptr;
    bool known = balls && ball >= 0 && ball < static_cast<int>(balls->size());
    // Unknown indices share the key {-1, false}. A pale sphere drawn before CoreData exists
    // therefore does not take the place of the ball's own picture later.
    auto& sprite = drawn[{known ? ball : -1, known}];
    if (!sprite) {
        Color top = known ? (*balls)[ball].Evaluate(0) : Color::White();
        Color bottom = known ? (*balls)[ball].Evaluate(1) : Color(0.8f, 0.8f, 0.85f, 1);
        sprite = engine::Sprite::Create(Draw(top, bottom));
    }
    return sprite;
}
