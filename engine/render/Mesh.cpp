/*
 * Builds the primitive shapes as vertex and index lists and hands over the GPU names of destroyed
 * meshes. The shape builders must all list triangles clockwise as seen from the front. The last
 * owner of a mesh may let go where no graphics context is current, so the destructor only queues
 * the names, and TakeGpuMeshReleases collects them later.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <mutex>

namespace engine {
namespace {

std::mutex releaseMutex;
std::vector<uint32_t>& Releases() {
    static std::vector<uint32_t> releases;
    return releases;
}

// A quad from four corners listed clockwise as seen from the front.
void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    // Indices count from the vertices already there: a second quad has base 4 and adds 4, 5, 6 and
    // 4, 6, 7. Quads share no vertices, so each keeps its own flat normal.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({a, normal, {0, 0}});
    mesh.vertices.push_back({b, normal, {0, 1}});
    mesh.vertices.push_back({c, normal, {1, 1}});
    mesh.vertices.push_back({d, normal, {1, 0}});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace

Mesh::~Mesh() {
    if (gpuArray || gpuVertices || gpuIndices) QueueGpuMeshRelease(gpuArray, gpuVertices, gpuIndices);
}

void Mesh::Bounds(Vec3& min, Vec3& max) const {
    // Starting from the first vertex rather than from zero keeps the origin out of a box that
    // doesn't contain it. An empty mesh gives zero for both.
    min = max = vertices.empty() ? Vec3(0) : vertices[0].position;
    for (const auto& v : vertices) {
        min = glm::min(min, v.position);
        max = glm::max(max, v.position);
    }
}

std::shared_ptr<Mesh> Mesh::Primitive(PrimitiveType type) {
    // The first call builds all four, whichever is asked for. Callers share the result, so editing
    // it changes every object that uses it.
    static std::shared_ptr<Mesh> box = MakeBox(), sphere = MakeSphere(), quad = MakeQuad(),
                                 plane = MakePlane();
    switch (type) {
        case PrimitiveType::Box:
            return box;
        case PrimitiveType::Sphere:
            return sphere;
        case PrimitiveType::Quad:
            return quad;
        case PrimitiveType::Plane:
        default:
            return plane;
    }
}

std::shared_ptr<Mesh> Mesh::MakeBox(Vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    Vec3 h = size * 0.5f;
    // Each face: bottom-left, top-left, top-right, bottom-right as seen from outside.
    AddQuad(*mesh, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z},
            {0, 0, -1});  // front
    AddQuad(*mesh, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z},
            {0, 0, 1});  // back
    AddQuad(*mesh, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z},
            {-1, 0, 0});  // left
    AddQuad(*mesh, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z},
            {1, 0, 0});  // right
    AddQuad(*mesh, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});  // top
    AddQuad(*mesh, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z},
            {0, -1, 0});  // bottom
    return mesh;
}

std::shared_ptr<Mesh> Mesh::MakeSphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Sphere";
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    const float pi = glm::pi<float>();
    for (int r = 0; r <= rings; ++r) {
        float phi = pi * r / rings;  // 0 at the top
        // Runs to segments inclusive: the seam's vertices are doubled so that u can be 0 on one
        // side and 1 on the other. The defaults, 32 and 16, give 33 * 17 = 561 vertices.
        for (int s = 0; s <= segments; ++s) {
            float theta = 2 * pi * s / segments;
            Vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            mesh->vertices.push_back({n * radius, n, {s / float(segments), r / float(rings)}});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 33 vertices in a row, r = 1 and s = 2 give a = 35 and d = 36 on the upper ring,
            // b = 68 and c = 69 below.
            uint32_t a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            // Skip the triangles that collapse to a point at the poles.
            if (r != 0) mesh->indices.insert(mesh->indices.end(), {a, d, b});
            if (r != rings - 1) mesh->indices.insert(mesh->indices.end(), {d, c, b});
        }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::MakeQuad(Vec2 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    Vec2 h = size * 0.5f;
    AddQuad(*mesh, {-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, {0, 0, -1});
    return mesh;
}

std::shared_ptr<Mesh> Mesh::MakePlane(Vec2 size, int subdivisions) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Plane";
    subdivisions = std::max(subdivisions, 1);
    const int n = subdivisions;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            // Subtracting 0.5 below centres the plane, so a size of 10 spans -5 to 5. size.y is
            // the extent along z.
            float u = x / float(n), v = z / float(n);
            mesh->vertices.push_back({{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v}});
        }
    const auto row = static_cast<uint32_t>(n + 1);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            uint32_t a = z * row + x, b = a + row, c = b + 1, d = a + 1;
            mesh->indices.insert(mesh->indices.end(), {a, b, c, a, c, d});
        }
    return mesh;
}

void QueueGpuMeshRelease(uint32_t array, uint32_t vertices, uint32_t indices) {
    std::lock_guard lock(releaseMutex);
    // One insert under the lock keeps a mesh's three names together, as the list is read in
    // threes.
    Releases().insert(Releases().end(), {array, vertices, indices});
}

std::vector<uint32_t> TakeGpuMeshReleases() {
    std::lock_guard lock(releaseMutex);
    std::vector<uint32_t> out;
    // The swap empties the queue, so a queued name is handed out once; whoever takes the list must
    // delete what is in it.
    out.swap(Releases());
    return out;
}

}  // namespace engine
