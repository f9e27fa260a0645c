#pragma once
// A camera held on an orbit round a target, looking at it from `distance`
// metres behind, at the pitch and yaw it was placed with. The orbit eases
// by velocities that nothing in the game feeds, so in play it holds still
// behind the target and follows it as it moves.
//
// Level designer fields: target, distance (metres), yMinLimit, yMaxLimit
// (pitch limits, degrees), smoothTime (how fast the orbit eases to rest, per
// second). xSpeed, ySpeed, distanceMin and distanceMax are kept for the
// scenes but change nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class OrbitCam : public fl::Behaviour {
public:
    fl::Ref<fl::Transform> target;
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;
    float smoothTime = 2.0f;

    void start() override;
    void lateUpdate() override;

    // `angle` brought within one turn either way, then clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    static void describe(fl::Describe<OrbitCam>& d);

private:
    float rotationYAxis = 0.0f; // yaw, degrees
    float rotationXAxis = 0.0f; // pitch, degrees
    float velocityX = 0.0f;
    float velocityY = 0.0f;
};

} // namespace game
