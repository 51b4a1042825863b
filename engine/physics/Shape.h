#pragma once
// A collider's volume in world space, and the tests the physics step runs on such volumes: overlap,
// penetration (for pushing a body out), sweeping a moving sphere, and rays.
// Boxes are oriented boxes (centre, three unit axes, half extents), so rotated tiles are exact.
#include "engine/core/Math.h"

namespace engine {

struct Shape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{0};                   // world centre
    glm::mat3 axes{1};                // box: world directions of its local x, y, z (unit columns)
    Vec3 halfExtents{0.5f};           // box: half the size along each axis
    float radius = 0.5f;              // sphere
    Vec3 boundsMin{0}, boundsMax{0};  // axis-aligned bounds, filled by UpdateBounds

    /* BUILDING */
    static Shape Box(const Vec3& center, const glm::mat3& axes, const Vec3& halfExtents);
    static Shape Sphere(const Vec3& center, float radius);
    void UpdateBounds();                 // recomputes boundsMin / boundsMax
    void MoveTo(const Vec3& newCenter);  // moves centre and bounds together

    /* QUERIES ON ONE SHAPE */
    Vec3 ClosestPoint(const Vec3& point) const;  // the point of the volume nearest to point
    float DistanceTo(const Vec3& point) const;   // 0 inside
};

/* OVERLAP AND PENETRATION */
bool BoundsOverlap(const Shape& a, const Shape& b, float margin = 0);  // axis-aligned bounds test
bool Overlap(const Shape& a, const Shape& b, float margin = 0);        // volumes touch within margin
bool Penetration(const Shape& a, const Shape& b, Vec3& normal,
                 float& depth);  // a into b: move a
                                 // by normal * depth to separate; false if apart

/* SWEEPING: a sphere moving in a straight line from `from` to `to` */
bool SweepSphere(const Vec3& from, const Vec3& to, float radius, const Shape& target, float& t);
// first fraction t in [0, 1] where it touches target
bool SweepHit(const Shape& moving, const Vec3& from, const Shape& target, float& t);
// moving (at its end) came from `from`; spheres
// sweep, boxes are tested at their end only

/* RAYS (direction of unit length; a ray starting inside a volume does not hit it) */
bool RayHit(const Shape& shape, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
            Vec3& normal);

}  // namespace engine
