#pragma once
// A capsule collider: a cylinder with half-sphere caps along one axis.
// Level designer fields: isTrigger, center (see Collider), and
//   radius     metres (0.5)
//   height     metres end to end including the caps (2); never below 2 × radius
//   direction  axis of the capsule: 0 = X, 1 = Y, 2 = Z (1)
#include "platform/physics/Collider.h"

namespace fl {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    int direction() const { return direction_; }
    void setDirection(int axis);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace fl
