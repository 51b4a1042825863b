#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kTouch = 1e-5f;  // distances this small count as touching

Vec3 ToLocal(const Shape& box, const Vec3& world) { return glm::transpose(box.axes) * (world - box.center); }

float ProjectedRadius(const Shape& box, const Vec3& axis) {
    return box.halfExtents.x * std::fabs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::fabs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::fabs(glm::dot(box.axes[2], axis));
}

// Separating-axis test of two oriented boxes. Returns the smallest overlap and its axis (pointing
// from b towards a), or false when some axis separates them by more than margin.
bool BoxBox(const Shape& a, const Shape& b, float margin, Vec3& normal, float& depth) {
    Vec3 axes[15];
    int count = 0;
    for (int i = 0; i < 3; ++i) axes[count++] = a.axes[i];
    for (int i = 0; i < 3; ++i) axes[count++] = b.axes[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vec3 c = glm::cross(a.axes[i], b.axes[j]);
            float len2 = glm::dot(c, c);
            if (len2 > 1e-8f) axes[count++] = c / std::sqrt(len2);  // parallel edges add nothing
        }
    Vec3 between = a.center - b.center;
    depth = std::numeric_limits<float>::max();
    for (int k = 0; k < count; ++k) {
        float distance = glm::dot(between, axes[k]);
        float overlap = ProjectedRadius(a, axes[k]) + ProjectedRadius(b, axes[k]) - std::fabs(distance);
        if (overlap < -margin) return false;
        if (overlap < depth) {
            depth = overlap;
            normal = distance >= 0 ? axes[k] : -axes[k];
        }
    }
    return true;
}

// Sphere centre c of radius r against a box: the way out along the least penetration.
bool SphereBox(const Vec3& c, float r, const Shape& box, Vec3& normal, float& depth) {
    Vec3 q = ToLocal(box, c);
    Vec3 h = box.halfExtents;
    Vec3 nearest = glm::clamp(q, -h, h);
    Vec3 away = q - nearest;
    float dist2 = glm::dot(away, away);
    if (dist2 > 0) {
        float dist = std::sqrt(dist2);
        if (dist >= r) return false;
        normal = box.axes * (away / dist);
        depth = r - dist;
        return true;
    }
    // Centre inside the box: leave through the nearest face.
    int axis = 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float room = h[i] - std::fabs(q[i]);
        if (room < best) {
            best = room;
            axis = i;
        }
    }
    normal = box.axes[axis] * (q[axis] >= 0 ? 1.0f : -1.0f);
    depth = best + r;
    return true;
}

// First t in [0, 1] where |from + t * d - center| <= radius, for a point moving along d.
bool PointSphere(const Vec3& from, const Vec3& d, const Vec3& center, float radius, float& t) {
    Vec3 m = from - center;
    float c = glm::dot(m, m) - radius * radius;
    if (c <= 0) return t = 0, true;
    float a = glm::dot(d, d);
    float b = glm::dot(m, d);
    if (a <= 0 || b >= 0) return false;  // not moving, or moving away
    float disc = b * b - a * c;
    if (disc < 0) return false;
    float hit = (-b - std::sqrt(disc)) / a;
    if (hit > 1) return false;
    t = std::max(0.0f, hit);
    return true;
}

// Slab test of a ray q0 + t * dq (box-local) against the box of half extents h, t limited to [lo, hi].
bool Slabs(const Vec3& q0, const Vec3& dq, const Vec3& h, float& lo, float& hi, int& enterAxis) {
    enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dq[i]) < 1e-12f) {
            if (q0[i] < -h[i] || q0[i] > h[i]) return false;
            continue;
        }
        float t1 = (-h[i] - q0[i]) / dq[i];
        float t2 = (h[i] - q0[i]) / dq[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > lo) {
            lo = t1;
            enterAxis = i;
        }
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    return true;
}

}  // namespace

Shape Shape::Box(const Vec3& center, const glm::mat3& axes, const Vec3& halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = axes;
    s.halfExtents = glm::abs(halfExtents);
    s.UpdateBounds();
    return s;
}

Shape Shape::Sphere(const Vec3& center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    s.UpdateBounds();
    return s;
}

void Shape::UpdateBounds() {
    Vec3 extent(radius);
    if (kind == Kind::Box)
        for (int i = 0; i < 3; ++i)
            extent[i] = std::fabs(axes[0][i]) * halfExtents.x + std::fabs(axes[1][i]) * halfExtents.y +
                        std::fabs(axes[2][i]) * halfExtents.z;
    boundsMin = center - extent;
    boundsMax = center + extent;
}

void Shape::MoveTo(const Vec3& newCenter) {
    Vec3 delta = newCenter - center;
    center = newCenter;
    boundsMin += delta;
    boundsMax += delta;
}

Vec3 Shape::ClosestPoint(const Vec3& point) const {
    if (kind == Kind::Sphere) {
        Vec3 d = point - center;
        float len = glm::length(d);
        return len <= radius ? point : center + d * (radius / len);
    }
    Vec3 q = glm::clamp(ToLocal(*this, point), -halfExtents, halfExtents);
    return center + axes * q;
}

float Shape::DistanceTo(const Vec3& point) const {
    if (kind == Kind::Sphere) return std::max(0.0f, glm::length(point - center) - radius);
    Vec3 q = ToLocal(*this, point);
    return glm::length(q - glm::clamp(q, -halfExtents, halfExtents));
}

bool BoundsOverlap(const Shape& a, const Shape& b, float margin) {
    for (int i = 0; i < 3; ++i)
        if (a.boundsMin[i] > b.boundsMax[i] + margin || b.boundsMin[i] > a.boundsMax[i] + margin)
            return false;
    return true;
}

bool Overlap(const Shape& a, const Shape& b, float margin) {
    if (!BoundsOverlap(a, b, margin)) return false;
    using K = Shape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere)
        return glm::length(a.center - b.center) <= a.radius + b.radius + margin;
    if (a.kind == K::Sphere) return b.DistanceTo(a.center) <= a.radius + margin;
    if (b.kind == K::Sphere) return a.DistanceTo(b.center) <= b.radius + margin;
    Vec3 n;
    float depth;
    return BoxBox(a, b, margin, n, depth);
}

bool Penetration(const Shape& a, const Shape& b, Vec3& normal, float& depth) {
    using K = Shape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        Vec3 d = a.center - b.center;
        float len = glm::length(d);
        if (len >= a.radius + b.radius) return false;
        normal = len > 1e-6f ? d / len : Vec3(0, 1, 0);
        depth = a.radius + b.radius - len;
        return true;
    }
    if (a.kind == K::Sphere) return SphereBox(a.center, a.radius, b, normal, depth);
    if (b.kind == K::Sphere) {
        if (!SphereBox(b.center, b.radius, a, normal, depth)) return false;
        normal = -normal;
        return true;
    }
    return BoxBox(a, b, 0, normal, depth) && depth > 0;
}

bool SweepSphere(const Vec3& from, const Vec3& to, float radius, const Shape& target, float& t) {
    Vec3 d = to - from;
    if (target.kind == Shape::Kind::Sphere)
        return PointSphere(from, d, target.center, radius + target.radius, t);

    // The set of centres touching the box is the box rounded by the radius; it lies inside the box
    // grown by the radius, so the slab test of the grown box bounds the search.
    Vec3 q0 = ToLocal(target, from);
    Vec3 dq = glm::transpose(target.axes) * d;
    float lo = 0, hi = 1;
    int enterAxis;
    if (!Slabs(q0, dq, target.halfExtents + Vec3(radius), lo, hi, enterAxis)) return false;
    auto gap = [&](float s) {
        Vec3 q = q0 + dq * s;
        return glm::length(q - glm::clamp(q, -target.halfExtents, target.halfExtents)) - radius;
    };
    // Entering through a face region: the grown box and the rounded box agree there.
    if (gap(lo) <= kTouch) return t = lo, true;
    // Entering near an edge or a corner: the gap is convex along the line, so find its minimum
    // (golden section) and then the first crossing before it (bisection).
    const float g = 0.618034f;
    float a = lo, b = hi;
    float x1 = b - g * (b - a), x2 = a + g * (b - a);
    float f1 = gap(x1), f2 = gap(x2);
    for (int i = 0; i < 40 && b - a > 1e-7f; ++i) {
        if (f1 < f2) {
            b = x2, x2 = x1, f2 = f1;
            x1 = b - g * (b - a);
            f1 = gap(x1);
        } else {
            a = x1, x1 = x2, f1 = f2;
            x2 = a + g * (b - a);
            f2 = gap(x2);
        }
    }
    float lowest = f1 < f2 ? x1 : x2;
    if (gap(lowest) > kTouch) return false;
    float outside = lo, inside = lowest;
    for (int i = 0; i < 40 && inside - outside > 1e-7f; ++i) {
        float mid = 0.5f * (outside + inside);
        (gap(mid) <= 0 ? inside : outside) = mid;
    }
    t = inside;
    return true;
}

bool SweepHit(const Shape& moving, const Vec3& from, const Shape& target, float& t) {
    if (moving.kind == Shape::Kind::Sphere) return SweepSphere(from, moving.center, moving.radius, target, t);
    t = 1;
    return Overlap(moving, target);
}

bool RayHit(const Shape& shape, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
            Vec3& normal) {
    if (shape.kind == Shape::Kind::Sphere) {
        Vec3 m = origin - shape.center;
        float c = glm::dot(m, m) - shape.radius * shape.radius;
        if (c <= 0) return false;
        float b = glm::dot(m, direction);
        float disc = b * b - c;
        if (b >= 0 || disc < 0) return false;
        distance = -b - std::sqrt(disc);
        if (distance > maxDistance) return false;
        normal = glm::normalize(origin + direction * distance - shape.center);
        return true;
    }
    Vec3 q0 = ToLocal(shape, origin);
    if (glm::all(glm::lessThanEqual(glm::abs(q0), shape.halfExtents))) return false;
    Vec3 dq = glm::transpose(shape.axes) * direction;
    float lo = 0, hi = maxDistance;
    int axis;
    if (!Slabs(q0, dq, shape.halfExtents, lo, hi, axis) || axis < 0) return false;
    distance = lo;
    normal = shape.axes[axis] * (dq[axis] > 0 ? -1.0f : 1.0f);
    return true;
}

}  // namespace engine
