#pragma once
// A sphere collider; under a non-uniform scale the largest axis scales it.
// Level designer fields: isTrigger, center (see Collider), and
//   radius  metres (0.5)
#include "platform/physics/Collider.h"

namespace fl {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace fl
