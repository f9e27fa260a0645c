/*
 * Holds a capsule's radius, height and axis. The setters clean up their input before comparing, so
 * shapeChanged() is called just for real changes.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace fl {

void CapsuleCollider::setRadius(float radius) {
    radius = std::fabs(radius);
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    height = std::fabs(height);
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        log::error(gameObject().path(), " (CapsuleCollider): direction ", axis, " is not 0, 1 or 2; using 1 (Y)");
        axis = 1;
    }
    if (direction_ == axis) return;
    direction_ = axis;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    // Limited here, not in the setters, so radius and height can be set in either order: radius
    // 1.5 with height 2 gives 3, a sphere.
    s.height = std::max(height_, 2.0f * radius_);
    s.axis = direction_;
    return s;
}

} // namespace fl
