#pragma once
// Vector, quaternion and matrix types of the engine (GLM), and the helpers the game uses with them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/* ROTATIONS IN DEGREES (x, then y, then z, as scene editors show them) */
Quat EulerDegrees(const Vec3& degrees);     // rotation from Euler angles in degrees
Vec3 ToEulerDegrees(const Quat& rotation);  // Euler angles in degrees, each in [0, 360)

/* SCALARS */
float Clamp01(float v);                        // v limited to [0, 1]
float Lerp(float a, float b, float t);         // a + (b - a) * t with t clamped to [0, 1]
float InverseLerp(float a, float b, float v);  // where v lies between a and b, clamped to [0, 1]
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);  // equal within a relative epsilon
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

}  // namespace engine
