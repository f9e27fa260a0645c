/*
 * Keeps a sphere's radius and reports it as a shape.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace fl {

void SphereCollider::setRadius(float radius) {
    // The sign is dropped: -2 is stored as 2.
    radius = std::fabs(radius);
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

} // namespace fl
