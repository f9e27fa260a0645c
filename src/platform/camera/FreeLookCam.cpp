/*
 * Keeps a pivot that glides after the target and, in each lateUpdate, sets its own transform
 * behind that pivot. look() only adds to a sum; lateUpdate spends the sum on yaw and pitch and
 * clears it. Nothing is placed until a first pivot exists, taken from the target by lateUpdate or
 * snapToTarget.
 */
#include "platform/camera/FreeLookCam.h"

#include "platform/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace fl {

void FreeLookCam::describe(Describe<FreeLookCam>& d) {
    d.field("target", &FreeLookCam::target)
        .field("distance", &FreeLookCam::distance)
        .field("height", &FreeLookCam::height)
        .field("moveSpeed", &FreeLookCam::moveSpeed)
        .field("turnSpeed", &FreeLookCam::turnSpeed)
        .field("tilt", &FreeLookCam::tilt)
        .field("tiltMin", &FreeLookCam::tiltMin)
        .field("tiltMax", &FreeLookCam::tiltMax)
        .op("look", &FreeLookCam::look)
        .op("snapToTarget", &FreeLookCam::snapToTarget);
}

void FreeLookCam::awake() {
    // Start facing the way the camera was placed in the scene.
    yaw_ = transform().eulerAngles().y;
    pitch_ = std::clamp(tilt, tiltMin, tiltMax);
}

void FreeLookCam::look(float x, float y) {
    lookInput_.x += x;
    lookInput_.y += y;
}

void FreeLookCam::snapToTarget() {
    if (Transform* t = target.get()) {
        pivot_ = t->position();
        hasPivot_ = true;
        place();
    }
}

void FreeLookCam::lateUpdate() {
    const float dt = Time::deltaTime();
    if (Transform* t = target.get()) {
        if (!hasPivot_ || moveSpeed <= 0.0f) {
            pivot_ = t->position();
            hasPivot_ = true;
        } else {
            // Frame-rate independent catching up: the same share of the
            // distance is covered per second whatever the frame length.
            const float share = 1.0f - std::exp(-moveSpeed * dt);
            // With moveSpeed 3 and a frame of 0.1 s the share is 1 - e^-0.3, about 0.26. Ten such
            // frames leave about 5% of the gap to a still target.
            pivot_ += (t->position() - pivot_) * share;
        }
    }
    yaw_ = math::wrapDegrees(yaw_ + lookInput_.x * turnSpeed);
    // Input is a delta, so it isn't multiplied by dt. Positive y lowers the pitch, which tilts the
    // view up.
    pitch_ = std::clamp(pitch_ - lookInput_.y * turnSpeed, tiltMin, tiltMax);
    lookInput_ = {0, 0};
    // Without a target the rig still turns about the last pivot.
    if (hasPivot_) place();
}

void FreeLookCam::place() {
    const Quat rotation = math::fromEuler({pitch_, yaw_, 0.0f});
    const Vec3 focus = pivot_ + math::kUp * height;
    transform().setPositionAndRotation(focus - rotation * math::kForward * distance, rotation);
}

} // namespace fl
