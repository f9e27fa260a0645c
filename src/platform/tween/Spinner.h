#pragma once
// A part that turns on its own every frame, such as a vehicle's wheel or a
// fan: its object rotates about its own axes at a steady rate of game
// time. Whoever owns the part switches it with `enabled` (a vehicle stops
// its wheels when it stops).
//
// Level designer fields: degreesPerSecond (about the local x, y and z
// axes, degrees per second of game time; default a turn a second about x,
// a wheel rolling forward).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace fl {

template <class T> class Describe;

class Spinner final : public Behaviour {
public:
    Vec3 degreesPerSecond{360.0f, 0.0f, 0.0f};

    void update() override;

    static void describe(Describe<Spinner>& d);
};

} // namespace fl
