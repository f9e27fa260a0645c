/*
 * Moves the object behind its target each frame, easing yaw and height separately and then aiming
 * at the target. It keeps no state of its own: each frame eases from the transform the last one
 * left.
 */
#include "game/events/SmoothFollow.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/reflect/Registry.h"

#include <cmath>

namespace game {

void SmoothFollow::describe(fl::Describe<SmoothFollow>& d) {
    d.field("target", &SmoothFollow::target)
     .field("distance", &SmoothFollow::distance)
     .field("height", &SmoothFollow::height)
     .field("heightDamping", &SmoothFollow::heightDamping)
     .field("rotationDamping", &SmoothFollow::rotationDamping);
}

// The two corrections pick the shorter way: from 350 to 10 the remainder -340 becomes 20, so t =
// 0.5 gives 360, which wraps to 0.
float follow::lerpAngle(float current, float wanted, float t) {
    float delta = std::fmod(wanted - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return fl::math::wrapDegrees(current + delta * fl::math::clamp01(t));
}

void SmoothFollow::lateUpdate() {
    fl::Transform* followed = target.get();
    if (!followed) return;
    fl::Transform& self = transform();
    const float dt = fl::Time::deltaTime();

    const float wantedYaw = followed->eulerAngles().y;
    const float wantedHeight = followed->position().y + height;
    const float yaw = follow::lerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float newHeight = fl::math::lerp(self.position().y, wantedHeight, fl::math::clamp01(heightDamping * dt));

    const fl::Vec3 behind = fl::math::fromEuler({0.0f, yaw, 0.0f}) * fl::math::kForward * distance;
    fl::Vec3 place = followed->position() - behind;
    // The offset is horizontal, so without this the camera would sit at the target's own height.
    place.y = newHeight;
    self.setPosition(place);
    // Aiming comes after the move because the direction depends on the new position.
    self.lookAt(*followed);
}

} // namespace game
