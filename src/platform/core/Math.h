#pragma once
// The engine's vector maths. Game code uses these names and never includes
// the maths library directly.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace fl {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear colour with alpha, components 0..1.
using Color = glm::vec4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// World axes: +Y up, +Z forward, +X right (left-handed view of the world as
// level designers place it: forward is +Z).
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees, applied Z, then X, then Y (roll,
// pitch, yaw), the order level designers expect for a camera or soldier.
Quat fromEuler(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 toEuler(const Quat& q);
// Rotation that turns +Z towards `forward` keeping `up` as close to up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
// Angle in degrees wrapped into [0, 360).
float wrapDegrees(float degrees);
float clamp01(float v);
float lerp(float a, float b, float t);
// Moves `current` towards `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);

} // namespace math
} // namespace fl
