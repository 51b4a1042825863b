/*
 * Checks sphere sweeps, overlap and penetration against values worked out by hand. Each test
 * builds its shapes, calls the query functions and compares both the returned bool and what they
 * wrote to their reference arguments. A sweep reports its first touch as a fraction of the path,
 * not as a length.
 */
#include "engine/physics/Shape.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const Shape kCube = Shape::Box(Vec3(0), glm::mat3(1), Vec3(1));  // from -1 to 1 on every axis

struct SweepCase {
    const char* what;
    float y, z;  // the line the sphere's centre moves along, from x = -5 to x = 5
    bool hits;
    float t;  // where it first touches
};

TEST(PhysicsShape, ASweptSphereTouchesABoxFirstWhereItsRoundedOutlineBegins) {
    // The cube grown by r has flat sides at 1.5 but round corners. At y = z = 1.38 the squared
    // distance to the corner edge is 2 * 0.38² = 0.2888, above r² = 0.25, so the last case misses.
    const float r = 0.5f;
    const SweepCase cases[] = {
        {"face", 0, 0, true, 0.35f},
        {"past the top face", 1.6f, 0, false, 0},
        {"the top edge", 1.3f, 0, true, 0.36f},       // (x + 1)² + 0.3² = r²
        {"the corner", 1.3f, 1.3f, true, 0.373542f},  // (x + 1)² + 2 * 0.3² = r²
        {"inside the grown box, outside the rounded one", 1.38f, 1.38f, false, 0},
    };
    for (const SweepCase& c : cases) {
        float t = -1;
        bool hit = SweepSphere({-5, c.y, c.z}, {5, c.y, c.z}, r, kCube, t);
        EXPECT_EQ(hit, c.hits) << c.what;
        if (hit && c.hits) {
            EXPECT_NEAR(t, c.t, 1e-4) << c.what;
        }
    }
}

TEST(PhysicsShape, SpheresSweepAgainstSpheresAndStartTouching) {
    Shape target = Shape::Sphere({0, 0, 0}, 1);
    float t = -1;
    // The radii add up to 2, so contact is at x = -2, which is 2 of the path's 8 units.
    ASSERT_TRUE(SweepSphere({-4, 0, 0}, {4, 0, 0}, 1, target, t));
    EXPECT_NEAR(t, 0.25f, 1e-6);
    EXPECT_FALSE(SweepSphere({-4, 2.1f, 0}, {4, 2.1f, 0}, 1, target, t));
    ASSERT_TRUE(SweepSphere({0.5f, 0, 0}, {4, 0, 0}, 1, target, t));  // already overlapping
    EXPECT_EQ(t, 0);
}

TEST(PhysicsShape, ARotatedBoxIsTestedAsTheOrientedBoxNotItsBounds) {
    Shape diamond = Shape::Box(Vec3(0), glm::mat3_cast(EulerDegrees({0, 45, 0})), Vec3(1));
    EXPECT_NEAR(diamond.boundsMax.x, std::sqrt(2.0f), 1e-5);
    EXPECT_FALSE(Overlap(Shape::Sphere({1.2f, 0, 1.2f}, 0.1f), diamond));  // inside its bounds only
    EXPECT_TRUE(Overlap(Shape::Sphere({1.45f, 0, 0}, 0.1f), diamond));     // near its corner
    // The diamond's corner is at x = 1.414. This box's near side is at 2.95 - 1.5 = 1.45, just
    // clear of it; the next one's is at 1.4, just inside.
    EXPECT_FALSE(Overlap(Shape::Box({2.95f, 0, 0}, glm::mat3(1), Vec3(1.5f)), diamond));
    EXPECT_TRUE(Overlap(Shape::Box({2.9f, 0, 0}, glm::mat3(1), Vec3(1.5f)), diamond));

    Vec3 normal;
    float depth;
    // The normal points from the second shape towards the first, here +x, and the depth is about
    // 0.114.
    ASSERT_TRUE(Penetration(Shape::Box({2.8f, 0, 0}, glm::mat3(1), Vec3(1.5f)), diamond, normal, depth));
    EXPECT_NEAR(normal.x, 1, 1e-5);
    EXPECT_NEAR(depth, std::sqrt(2.0f) + 1.5f - 2.8f, 1e-5);
}

}  // namespace
