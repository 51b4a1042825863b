#pragma once
// Geometry collected on the CPU for one batched pass: vertices, triangle indices and the runs of
// indices that share a texture, a scissor rectangle and a blend mode. Geometry that does not sample
// the bound texture (glyphs, plain colours) joins whatever run is open, so it never breaks a batch.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class BatchMode : uint8_t { Texture = 0, Glyph = 1, Colour = 2 };

struct BatchVertex {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
    float mode;
};

struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels from the bottom-left
    bool operator==(const ScissorRect&) const = default;
};

struct BatchRun {
    const Texture* texture = nullptr;  // null: no geometry in the run samples a texture yet
    bool scissored = false;
    ScissorRect scissor;
    bool additive = false;
    uint32_t firstIndex = 0, indexCount = 0;
};

class Batch {
  public:
    void Clear();
    bool empty() const { return indices.empty(); }

    /* STATE for the geometry added next */
    void SetScissor(bool on, ScissorRect rect = {});
    void SetAdditive(bool additive) { additive_ = additive; }

    /* GEOMETRY */
    // corners: bottom-left, top-left, top-right, bottom-right; uv likewise
    void AddQuad(const Vec3 corners[4], const Vec2 uv[4], const Color colors[4], BatchMode mode,
                 const Texture* texture);
    void AddQuad(const Vec3 corners[4], const Vec2 uv[4], const Color& color, BatchMode mode,
                 const Texture* texture);
    void AddFan(const std::vector<Vec3>& points, const std::vector<Vec2>& uvs, const Color& color,
                BatchMode mode,
                const Texture* texture);  // points[0] is the centre

    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<BatchRun> runs;

  private:
    BatchRun& RunFor(BatchMode mode, const Texture* texture);
    uint32_t Push(const Vec3& p, const Vec2& uv, const Color& c, BatchMode mode);
    bool scissored_ = false;
    ScissorRect scissor_;
    bool additive_ = false;
};

}  // namespace engine
