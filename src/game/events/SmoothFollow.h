#pragma once
// A camera that trails its target from behind at a set distance and height,
// easing round to the target's heading and up or down to its height, and
// always looking at it. The cut-scene director steers it by setting the
// target, distance and height between shots.
//
// Scene fields:
//   target           the transform followed (none: the camera stays put)
//   distance         metres behind the target, default 10
//   height           metres above the target, default 5
//   heightDamping    how fast the height follows, per second, default 2
//   rotationDamping  how fast the heading follows, per second, default 3
//
// Runs after every update (lateUpdate), in game time.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class SmoothFollow : public fl::Behaviour {
public:
    fl::Ref<fl::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    void lateUpdate() override;

    static void describe(fl::Describe<SmoothFollow>& d);
};

namespace follow {

// Degrees from `current` towards `wanted` by the fraction `t` (0..1) of
// the shorter way round the circle; the result lies in [0, 360).
float lerpAngle(float current, float wanted, float t);

} // namespace follow

} // namespace game
