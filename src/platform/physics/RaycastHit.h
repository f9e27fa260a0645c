#pragma once
// What a ray cast struck. The pointers stay valid until the end of the
// frame (destroys are deferred to then).
#include "platform/core/Math.h"

namespace fl {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    // The body the collider belongs to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    // The rigid body's transform, or else the collider's own.
    Transform* transform = nullptr;
    Vec3 point{0, 0, 0};  // world space, metres
    Vec3 normal{0, 0, 0}; // unit, world space, facing the ray
    float distance = 0;   // metres from the ray's origin
};

} // namespace fl
