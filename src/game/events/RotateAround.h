#pragma once
// An object that circles a point (a plane over a camp, a searchlight's
// moth, a menu's turntable): on its first frame it takes the target's
// position as the pivot and turns to face it; then every frame it swings
// round the pivot about the world's vertical by 20 x speedMod degrees per
// second of game time (200 with the default).
//
// Level designer fields: target (the object at the pivot; it is read once,
// so the pivot stays put if the target moves), speedMod (default 10).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fl {
class GameObject;
template <class T> class Describe;
} // namespace fl

namespace game {

class RotateAround : public fl::Behaviour {
public:
    fl::Ref<fl::GameObject> target;
    float speedMod = 10.0f;

    void start() override;
    void update() override;

    static void describe(fl::Describe<RotateAround>& d);

private:
    fl::Vec3 point{0.0f, 0.0f, 0.0f}; // the pivot, world metres
};

} // namespace game
