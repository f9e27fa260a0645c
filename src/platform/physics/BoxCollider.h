#pragma once
// A box collider.
// Level designer fields: isTrigger, center (see Collider), and
//   size  [x, y, z] metres, full edge lengths in the object's space (1, 1, 1)
#include "platform/physics/Collider.h"

namespace fl {

class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    void setSize(const Vec3& size);
    ColliderShape shape() const override;

private:
    Vec3 size_{1, 1, 1};
};

} // namespace fl
