#pragma once
// Lets its body turn about one axis through a point.
// Level designer fields: those of Joint, and
//   anchor  [x, y, z] metres in the object's space: the pivot (0, 0, 0)
//   axis    [x, y, z] in the object's space: the turning axis (1, 0, 0)
#include "platform/core/Math.h"
#include "platform/physics/Joint.h"

namespace fl {

class HingeJoint : public Joint {
public:
    Vec3 anchor{0, 0, 0};
    Vec3 axis{1, 0, 0};
    Kind kind() const override { return Kind::Hinge; }
};

} // namespace fl
