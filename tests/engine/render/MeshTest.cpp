/*
 * Checks the built-in meshes for size, vertex and triangle counts, and for surfaces that face the
 * right way. A shared helper walks the index list and compares each triangle's winding with its
 * vertex normals, and the tests run it on the primitives as well as on meshes of other sizes.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Every triangle's winding (right-hand rule) agrees with its vertices' normals, and the normals are unit
// length.
void ExpectConsistent(const Mesh& mesh) {
    // Also keeps the reads at i + 1 and i + 2 inside the list. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no facing, so the comparison below would say nothing about
        // it.
        ASSERT_GT(glm::length(face), 1e-7f) << mesh.name << " triangle " << i / 3 << " is degenerate";
        Vec3 normal = a.normal + b.normal + c.normal;
        EXPECT_GT(glm::dot(face, normal), 0) << mesh.name << " triangle " << i / 3 << " faces inwards";
    }
    for (const auto& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << mesh.name;
}

}  // namespace

TEST(Mesh, BuiltInShapesHaveTheExpectedSizesAndCounts) {
    struct Case {
        PrimitiveType type;
        size_t vertices, triangles;
        Vec3 min, max;
    };
    // The box has four vertices per face, so each face keeps its own normal. The sphere has 32
    // slices and 16 bands; the two polar bands need one triangle per slice instead of two, so 14 *
    // 64 + 2 * 32 = 960. The plane is a grid of 10 by 10 cells.
    const Case cases[] = {
        {PrimitiveType::Box, 24, 12, Vec3(-0.5f), Vec3(0.5f)},
        {PrimitiveType::Sphere, 33 * 17, 32 * 2 * 15, Vec3(-0.5f), Vec3(0.5f)},
        {PrimitiveType::Quad, 4, 2, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {PrimitiveType::Plane, 121, 200, {-5, 0, -5}, {5, 0, 5}},
    };
    for (const auto& c : cases) {
        auto mesh = Mesh::Primitive(c.type);
        EXPECT_EQ(mesh->vertices.size(), c.vertices) << mesh->name;
        EXPECT_EQ(mesh->triangleCount(), c.triangles) << mesh->name;
        Vec3 min, max;
        mesh->Bounds(min, max);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(min[k], c.min[k], 1e-4f) << mesh->name;
            EXPECT_NEAR(max[k], c.max[k], 1e-4f) << mesh->name;
        }
        ExpectConsistent(*mesh);
    }
}

TEST(Mesh, SphereNormalsPointAwayFromTheCentreAndQuadFacesTheCamera) {
    auto sphere = Mesh::MakeSphere(2.0f, 12, 8);
    for (const auto& v : sphere->vertices) {
        // The first argument of MakeSphere is the radius, unlike the built-in sphere's diameter of
        // 1.
        EXPECT_NEAR(glm::length(v.position), 2.0f, 1e-4f);
        EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.999f);
    }
    ExpectConsistent(*sphere);
    // A camera looks along +z, so the quad it sees faces -z.
    for (const auto& v : Mesh::Primitive(PrimitiveType::Quad)->vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
    auto box = Mesh::MakeBox({2, 4, 6});
    Vec3 min, max;
    box->Bounds(min, max);
    // MakeBox takes full edge lengths, so the corner is at half of 2, 4 and 6.
    EXPECT_EQ(max, Vec3(1, 2, 3));
    ExpectConsistent(*box);
}
