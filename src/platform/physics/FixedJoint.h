#pragma once
// Holds its body where it is relative to the connected body (or the world)
// when the joint starts. Level designer fields: those of Joint.
#include "platform/physics/Joint.h"

namespace fl {

class FixedJoint : public Joint {
public:
    Kind kind() const override { return Kind::Fixed; }
};

} // namespace fl
