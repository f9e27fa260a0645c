/*
 * Converts between Euler angles in degrees and quaternions, builds rotations from a direction, and
 * steps or blends values. fromEuler and toEuler must keep the same axis order, since the second
 * reads its angles from the matrix the first implies.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace fl::math {

Quat fromEuler(const Vec3& d) {
    const Quat yaw = glm::angleAxis(d.y * kDeg2Rad, kUp);
    const Quat pitch = glm::angleAxis(d.x * kDeg2Rad, kRight);
    const Quat roll = glm::angleAxis(d.z * kDeg2Rad, kForward);
    return glm::normalize(yaw * pitch * roll);
}

float wrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign: -30 stays -30 and becomes 330 here. A tiny negative such as -1e-6
    // rounds to 360 when added, which the next line turns into 0.
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vec3 toEuler(const Quat& qIn) {
    // Inverse of fromEuler: R = Ry * Rx * Rz.
    const Quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; element (row r, col c) = m[c][r].
    const float sinPitch = -m[2][1];
    float pitch, yaw, roll;
    // Near straight up or down, yaw and roll turn about the same axis and only their combination
    // is known, so roll is set to 0 and yaw takes the whole turn.
    if (std::abs(sinPitch) >= 0.9999f) {
        pitch = std::copysign(kPi / 2, sinPitch);
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    } else {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    }
    auto clean = [](float rad) {
        float d = wrapDegrees(rad * kRad2Deg);
        // Snap values within float noise of a whole degree so 90 reads 90.
        const float r = std::round(d);
        if (std::abs(d - r) < 1e-3f) d = r;
        // Rounding can bring back 360: 359.9995 snaps to 360 and must read 0.
        return d >= 360.0f ? d - 360.0f : d;
    };
    return {clean(pitch), clean(yaw), clean(roll)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // `up` parallel to `forward` gives no sideways direction, so the forward axis stands in; the
    // next fallback covers a forward that lies along that axis too.
    if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);
    if (glm::length(r) < 1e-6f) r = kRight;
    r = glm::normalize(r);
    // f and r are perpendicular unit vectors, so u needs no normalizing and the columns form a
    // pure rotation, as quat_cast requires.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

float moveTowards(float current, float target, float maxDelta) {
    // Returning the target itself avoids overshoot: with a step of 3 towards 10, 9 gives exactly
    // 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + std::copysign(maxDelta, target - current);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    // The length test also keeps the division below away from zero.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

} // namespace fl::math
