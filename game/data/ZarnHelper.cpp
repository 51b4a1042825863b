/*
 * Stateless helpers for random picks, size arithmetic, textures, dates and positions. Both random
 * pickers draw from one candidate list, the half-open range from min to max minus the ignored
 * values. The texture helpers take their source as const and hand back new textures; a failed load
 * comes back as null and a failed save as false.
 */
#include "game/data/ZarnHelper.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

// The values come out in ascending order, and max itself is never among them. An empty or reversed
// range gives an empty list, and duplicates in ignore do no harm.
std::vector<int> Candidates(int min, int max, const std::vector<int>& ignore) {
    std::vector<int> out;
    for (int v = min; v < max; ++v)
        if (std::find(ignore.begin(), ignore.end(), v) == ignore.end()) out.push_back(v);
    return out;
}

}  // namespace

int ZarnHelper::RandomIgnoreNumber(int min, int max, const std::vector<int>& ignore) {
    std::vector<int> c = Candidates(min, max, ignore);
    // This min comes back even when it is itself in ignore, so a caller cannot tell it from a real
    // pick.
    if (c.empty()) return min;  // callers leave a candidate; never index an empty list
    return c[engine::Random::Range(0, static_cast<int>(c.size()))];
}

// Draws without replacement, so the result holds no repeats and is shorter than count when the
// candidates run out. With min 0, max 5, ignore {1, 3} and count 4 it returns 0, 2 and 4 in some
// order.
std::vector<int> ZarnHelper::RandomListIgnoreNumber(int min, int max, int count,
                                                    const std::vector<int>& ignore) {
    std::vector<int> c = Candidates(min, max, ignore);
    std::vector<int> out;
    while (static_cast<int>(out.size()) < count && !c.empty()) {
        int i = engine::Random::Range(0, static_cast<int>(c.size()));
        out.push_back(c[i]);
        c.erase(c.begin() + i);
    }
    return out;
}

// A bound of zero or less leaves that axis unconstrained; with both unconstrained the result is
// the largest float. A 200 x 100 item in a 100 x 80 bound gives min(0.5, 0.8) = 0.5, so both sides
// fit.
float ZarnHelper::ScaleToFitSize(float width, float height, float boundWidth, float boundHeight) {
    const float big = std::numeric_limits<float>::max();
    float sx = boundWidth <= 0 ? big : boundWidth / width;
    float sy = boundHeight <= 0 ? big : boundHeight / height;
    return std::min(sx, sy);
}

engine::Vec2 ZarnHelper::ClampeSizeDelta(engine::Vec2 current, engine::Vec2 bound) {
    bool overX = current.x > bound.x, overY = current.y > bound.y;
    if (!overX && !overY) return current;
    // With both sides over, the bound is returned as it is and the aspect ratio is not kept. With
    // one side over, the other shrinks in proportion: (200, 50) in a (100, 100) bound becomes
    // (100, 25).
    if (overX && overY) return bound;
    if (overX) return {bound.x, bound.x * current.y / current.x};
    return {bound.y * current.x / current.y, bound.y};
}

engine::Vec3 ZarnHelper::GetRatio(engine::Vec3 current, engine::Vec3 target) { return target / current; }

// Rotates in place about the texture centre (0.5, 0.5) and returns the same vector for chaining. A
// quarter turn takes (1, 0.5) to (0.5, 1).
std::vector<engine::Vec2>& ZarnHelper::RotateUV(std::vector<engine::Vec2>& uv, float a) {
    float c = std::cos(a), s = std::sin(a);
    for (auto& p : uv) {
        float u = p.x - 0.5f, v = p.y - 0.5f;
        p = {c * u - s * v + 0.5f, s * u + c * v + 0.5f};
    }
    return uv;
}

std::shared_ptr<engine::Texture> ZarnHelper::LoadTextureFromFile(const std::string& path) {
    // The path is tried as given before any suffix is added. A candidate that exists but fails to
    // load does not end the search.
    for (const std::string& candidate : {path, path + ".png", path + ".jpg"}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(candidate, ec)) continue;
        std::string error;
        auto texture = engine::Texture::LoadPng(candidate, error);
        if (texture) return texture;
    }
    return nullptr;
}

bool ZarnHelper::SaveTextureToFile(const engine::Texture& texture, const std::string& path) {
    std::string error;
    if (engine::Renderer::WritePng(path, texture.width(), texture.height(), texture.pixels(), error))
        return true;
    engine::Log::Warning("Pondrel ZarnHelper.SaveTextureToFile ex: " + error);
    return false;
}

std::shared_ptr<engine::Texture> ZarnHelper::ScaleTexture(const engine::Texture& source, int tw, int th) {
    // Targets below 1 are raised to 1, which keeps the divisions by tw and th below valid.
    tw = std::max(tw, 1);
    th = std::max(th, 1);
    const int sw = source.width(), sh = source.height();
    // Four bytes per pixel. The cast to size_t comes first so that the product is not computed in
    // int. An empty source leaves the picture all zeros.
    std::vector<uint8_t> out(static_cast<size_t>(tw) * th * 4, 0);
    if (sw > 0 && sh > 0) {
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                // Rounding can land one past the last column, hence the clamp: from 4 to 8 pixels
                // wide, x = 7 gives 3.5, which rounds to 4 and is held at 3.
                int sx = std::clamp(static_cast<int>(std::nearbyint(double(x) * sw / tw)), 0, sw - 1);
                int sy = std::clamp(static_cast<int>(std::nearbyint(double(y) * sh / th)), 0, sh - 1);
                for (int c = 0; c < 4; ++c)
                    out[(static_cast<size_t>(y) * tw + x) * 4 + c] =
                        source.pixels()[(static_cast<size_t>(sy) * sw + sx) * 4 + c];
            }
    }
    auto texture = std::make_shared<engine::Texture>(tw, th, std::move(out), source.name());
    texture->filter = source.filter;
    return texture;
}

std::shared_ptr<engine::Texture> ZarnHelper::DeCompress(const engine::Texture& source) {
    // Textures are kept uncompressed on the CPU already: a copy is readable as it is.
    auto copy =
        std::make_shared<engine::Texture>(source.width(), source.height(), source.pixels(), source.name());
    copy->filter = source.filter;
    return copy;
}

engine::DateTime ZarnHelper::CalculateTomorrow(const engine::DateTime& date) {
    return date.Date().AddDays(1);
}

engine::Vec3 ZarnHelper::GetRelativePosition(const engine::Transform& parent, const engine::Transform& item) {
    // The result is in the parent's local space; item need not be a child of parent.
    return parent.InverseTransformPoint(item.position());
}
