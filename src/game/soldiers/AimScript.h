#pragma once
// The handgun reticle's feedback: every frame a ray from this object along
// its forward direction, up to `Range` metres; on a soldier's body the
// reticle shows GamePlayManager.pistolEnemyDetected, on anything else
// pistolNormal, and when the ray meets nothing it keeps what it showed.
// RaycastAim drives the same image; whichever runs later in a frame wins.
//
// Level designer fields: Range (m, 50); Angle (70) and speed (2) are kept
// but not used.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class AimScript : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    float Angle = 70.0f;
    float speed = 2.0f;
    float Range = 50.0f;

    void start() override;
    void update() override;

    static void describe(fl::Describe<AimScript>& d);

private:
    fl::Vec3 pointA{0, 0, 0};
    fl::Vec3 pointB{0, 0, 0};
};

} // namespace game
