#pragma once
// Shakes the first-person camera it sits on while shakeSpeed is above 0
// (artillery hits set it for a second). The camera keeps its resting local
// position; the shake is an offset of up to `amount` metres on top of it,
// following a smooth pseudo-random path whose speed is shakeSpeed.
//
// Scene fields: shakeSpeed (0 = still), amount (metres, 0.05).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class CameraShake : public fl::Behaviour {
public:
    float shakeSpeed = 0.0f;
    float amount = 0.05f;

    void start() override;
    void lateUpdate() override;

    static void describe(fl::Describe<CameraShake>& d);

private:
    fl::Vec3 rest_{0, 0, 0};
    float phase_ = 0.0f;
    bool shaking_ = false;
};

} // namespace game
