/*
 * Collects quads and fans as vertices and triangle indices, and cuts the indices into runs that
 * can be drawn with one call each. An addition first asks RunFor for a run matching the current
 * state and texture, then pushes its vertices and extends that run's index count. Runs stay in the
 * order of the additions, so later geometry is drawn over earlier geometry. A run keeps a bare
 * texture pointer, so the texture must live until the batch is drawn.
 */
#include "engine/render/gl/Batch.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

void Batch::Clear() {
    vertices.clear();
    indices.clear();
    runs.clear();
    scissored_ = false;
    additive_ = false;
}

void Batch::SetScissor(bool on, ScissorRect rect) {
    scissored_ = on;
    // Off resets the rectangle too, so leftover coordinates cannot split two unscissored runs.
    scissor_ = on ? rect : ScissorRect{};
}

BatchRun& Batch::RunFor(BatchMode mode, const Texture* texture) {
    const bool samples = mode == BatchMode::Texture;
    if (!runs.empty()) {
        BatchRun& run = runs.back();
        bool sameState = run.scissored == scissored_ && run.scissor == scissor_ && run.additive == additive_;
        // A run without a texture takes the first one that comes: glyph, picture A, glyph share a
        // run, then picture B opens another.
        if (sameState && (!samples || run.texture == texture || run.texture == nullptr)) {
            if (samples) run.texture = texture;
            return run;
        }
    }
    BatchRun run;
    run.texture = samples ? texture : nullptr;
    run.scissored = scissored_;
    run.scissor = scissor_;
    run.additive = additive_;
    run.firstIndex = static_cast<uint32_t>(indices.size());
    runs.push_back(run);
    return runs.back();
}

uint32_t Batch::Push(const Vec3& p, const Vec2& uv, const Color& c, BatchMode mode) {
    vertices.push_back(
        {p.x, p.y, p.z, uv.x, uv.y, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a), static_cast<float>(mode)});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void Batch::AddQuad(const Vec3 corners[4], const Vec2 uv[4], const Color colors[4], BatchMode mode,
                    const Texture* texture) {
    BatchRun& run = RunFor(mode, texture);
    uint32_t i[4];
    for (int k = 0; k < 4; ++k) i[k] = Push(corners[k], uv[k], colors[k], mode);
    indices.insert(indices.end(), {i[0], i[1], i[2], i[0], i[2], i[3]});
    run.indexCount += 6;
}

void Batch::AddQuad(const Vec3 corners[4], const Vec2 uv[4], const Color& color, BatchMode mode,
                    const Texture* texture) {
    const Color colors[4] = {color, color, color, color};
    AddQuad(corners, uv, colors, mode, texture);
}

void Batch::AddFan(const std::vector<Vec3>& points, const std::vector<Vec2>& uvs, const Color& color,
                   BatchMode mode, const Texture* texture) {
    if (points.size() < 3) return;
    BatchRun& run = RunFor(mode, texture);
    uint32_t first = Push(points[0], uvs[0], color, mode);
    for (size_t k = 1; k < points.size(); ++k) Push(points[k], uvs[k], color, mode);
    // n points give n - 2 triangles. The last is not joined back to points[1], so a closed fan
    // must repeat that point.
    for (uint32_t k = 1; k + 1 < points.size(); ++k) {
        indices.insert(indices.end(), {first, first + k, first + k + 1});
        run.indexCount += 3;
    }
}

}  // namespace engine
