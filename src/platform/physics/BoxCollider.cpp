/*
 * Keeps a box's edge lengths free of negative signs and calls shapeChanged() when a differing size
 * is set.
 */
#include "platform/physics/BoxCollider.h"

namespace fl {

void BoxCollider::setSize(const Vec3& size) {
    if (size_ == size) return;
    size_ = glm::abs(size);
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

} // namespace fl
