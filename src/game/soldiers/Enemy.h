#pragma once
// A runner that wanders the field: it heads for a random point within 200
// m of the origin, turning smoothly, and picks a new one every 100 to 499
// frames (counted in frames, so the pause depends on the frame rate),
// playing its "Run" clip all the while.
//
// Level designer fields: Myself (the object whose Animation plays "Run"),
// Speed (m/s, 3), footstepSound (never played), targetPosition, timethink
// (frames before a new point, 0).
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
template <class T> class Describe;
}

namespace game {

class Enemy : public fl::Behaviour {
public:
    fl::Ref<fl::Transform> Myself;
    float Speed = 3.0f;
    std::vector<fl::AudioClipRef> footstepSound;
    fl::Vec3 targetPosition{0, 0, 0};
    int timethink = 0;

    void start() override;
    void update() override;

    static void describe(fl::Describe<Enemy>& d);

private:
    void runCycle();
};

} // namespace game
