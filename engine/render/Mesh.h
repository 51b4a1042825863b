#pragma once
// Triangle geometry on the CPU (positions, normals, texture coordinates, indices) and the built-in
// shapes, sized like a scene editor's primitives: a unit box and sphere centred on the origin, a unit
// quad in the XY plane facing -z (towards a camera looking along +z), a 10 x 10 plane in XZ facing +y.
// Triangles wind clockwise seen from the side their normal points to.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Quad, Plane };

struct MeshVertex {
    Vec3 position{0};
    Vec3 normal{0, 1, 0};
    Vec2 uv{0};
};

class Mesh {
  public:
    /* BUILT-IN SHAPES (shared, made once) */
    static std::shared_ptr<Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> MakeBox(Vec3 size = Vec3(1));
    static std::shared_ptr<Mesh> MakeSphere(float radius = 0.5f, int segments = 32, int rings = 16);
    static std::shared_ptr<Mesh> MakeQuad(Vec2 size = Vec2(1));
    static std::shared_ptr<Mesh> MakePlane(Vec2 size = Vec2(10), int subdivisions = 10);

    /* GEOMETRY (call MarkChanged after editing) */
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    std::string name;
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }
    size_t triangleCount() const { return indices.size() / 3; }
    void Bounds(Vec3& min, Vec3& max) const;

    /* GPU SIDE (the renderer's bookkeeping) */
    mutable uint32_t gpuArray = 0, gpuVertices = 0, gpuIndices = 0;
    mutable uint64_t gpuVersion = 0;
    ~Mesh();

  private:
    uint64_t version_ = 1;
};

// GPU buffers whose mesh went away; the renderer deletes them on its next frame.
void QueueGpuMeshRelease(uint32_t array, uint32_t vertices, uint32_t indices);
std::vector<uint32_t> TakeGpuMeshReleases();  // array, vertices, indices, ... in threes

}  // namespace engine
