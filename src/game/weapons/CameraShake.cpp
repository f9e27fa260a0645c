/*
 * Offsets the camera from a remembered rest position after the frame's updates, and puts it back
 * once when shaking stops.
 */
#include "game/weapons/CameraShake.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

#include <cmath>

namespace game {

void CameraShake::describe(fl::Describe<CameraShake>& d) {
    d.field("shakeSpeed", &CameraShake::shakeSpeed).field("amount", &CameraShake::amount);
}

void CameraShake::start() { rest_ = transform().localPosition(); }

void CameraShake::lateUpdate() {
    if (shakeSpeed <= 0.0f) {
        if (shaking_) transform().setLocalPosition(rest_);
        shaking_ = false;
        return;
    }
    // Rest is captured only on the first shaking frame; taking it again later would fold the
    // previous offset in and let the camera drift.
    if (!shaking_) rest_ = transform().localPosition();
    shaking_ = true;
    // Accumulating phase keeps the path continuous when shakeSpeed changes; at speed 1, a 0.02 s
    // frame adds 0.2.
    phase_ += fl::Time::deltaTime() * shakeSpeed * 10.0f;
    // Three incommensurate sines: a path that never quite repeats.
    const fl::Vec3 offset(std::sin(phase_ * 1.3f), std::sin(phase_ * 1.7f + 1.0f), std::sin(phase_ * 2.3f + 2.0f));
    transform().setLocalPosition(rest_ + offset * amount);
}

} // namespace game
