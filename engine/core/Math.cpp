/*
 * Converts between Euler angles in degrees and quaternions, and holds small interpolation and
 * comparison helpers. ToEulerDegrees undoes the rotation order used by EulerDegrees, so the two
 * must change together.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Quat EulerDegrees(const Vec3& degrees) {
    Vec3 r = glm::radians(degrees);
    // Applied z first, then x, then y: the order scene editors use for Euler angles.
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 ToEulerDegrees(const Quat& q) {
    Mat4 m = glm::mat4_cast(q);
    // m = Ry * Rx * Rz; read the angles back from its columns.
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90 degrees, y and z turn about the same axis and only their
        // combination can be recovered. It all goes into y, and z is set to 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0) deg[i] += 360.0f;
        // Wraps -90 to 270, and snaps a rounding remainder such as -0.0001, which would wrap to
        // 359.9999, to 0.
        if (deg[i] >= 359.9995f) deg[i] = 0;
    }
    return deg;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Also works with a above b: InverseLerp(10, 0, 2.5) is 0.75. Equal ends would divide by zero, so
// they give 0.
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, with a floor near 9.5e-7 so
    // that values around zero can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

}  // namespace engine
