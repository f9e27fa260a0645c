/*
 * Keeps the object on a sphere of radius distance round the target. start takes the first yaw and
 * pitch from the placed rotation; from then on lateUpdate works from the stored angles, not the
 * transform, so a rotation set from elsewhere is overwritten. Without a target it leaves
 * everything as it is.
 */
#include "game/events/OrbitCam.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace game {

void OrbitCam::describe(fl::Describe<OrbitCam>& d) {
    d.field("target", &OrbitCam::target)
     .field("distance", &OrbitCam::distance)
     .field("xSpeed", &OrbitCam::xSpeed)
     .field("ySpeed", &OrbitCam::ySpeed)
     .field("yMinLimit", &OrbitCam::yMinLimit)
     .field("yMaxLimit", &OrbitCam::yMaxLimit)
     .field("distanceMin", &OrbitCam::distanceMin)
     .field("distanceMax", &OrbitCam::distanceMax)
     .field("smoothTime", &OrbitCam::smoothTime);
}

// One turn at most is added or taken off before the clamp: with limits -20 and 80, 370 becomes 10
// and stays, while -400 becomes -40 and ends at -20.
float OrbitCam::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return std::clamp(angle, min, max);
}

void OrbitCam::start() {
    const fl::Vec3 angles = transform().eulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
    if (fl::Rigidbody* body = gameObject().getComponent<fl::Rigidbody>()) body->setFreezeRotation(true);
}

void OrbitCam::lateUpdate() {
    const fl::Transform* t = target.get();
    if (!t) return;
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    const fl::Quat rotation = fl::math::fromEuler({rotationXAxis, rotationYAxis, 0.0f});
    const fl::Vec3 position = t->position() + rotation * fl::Vec3(0.0f, 0.0f, -distance);
    transform().setPositionAndRotation(position, rotation);
    // The clamp to 1 keeps a long frame from carrying the velocities past zero; a 0.02 s frame at
    // smoothTime 2 takes off 4 percent.
    const float ease = fl::math::clamp01(fl::Time::deltaTime() * smoothTime);
    velocityX = fl::math::lerp(velocityX, 0.0f, ease);
    velocityY = fl::math::lerp(velocityY, 0.0f, ease);
}

} // namespace game
