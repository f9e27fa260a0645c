#pragma once
// Spins a prop (a windmill, a radar dish, a fan) about its own axes.
//
// Level designer fields: Axis (degrees per second about the local x, y and
// z axes, in game time), smooth (a multiplier on Axis, default 1).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class AxisRotator : public fl::Behaviour {
public:
    fl::Vec3 Axis{0.0f, 0.0f, 0.0f};
    float smooth = 1.0f;

    void update() override;

    static void describe(fl::Describe<AxisRotator>& d);
};

} // namespace game
