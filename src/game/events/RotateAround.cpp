/*
 * Fixes a pivot once in start, then update swings the object round it by a step scaled with frame
 * time, so the speed does not depend on the frame rate.
 */
#include "game/events/RotateAround.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"

namespace game {

namespace {
constexpr float kDegreesPerSecond = 20.0f; // times speedMod
}

void RotateAround::describe(fl::Describe<RotateAround>& d) {
    d.field("target", &RotateAround::target).field("speedMod", &RotateAround::speedMod);
}

void RotateAround::start() {
    point = target->transform().position();
    transform().lookAt(point, fl::math::kUp);
}

void RotateAround::update() {
    // With speedMod 10, a 0.02 s frame turns it 4 degrees.
    transform().rotateAround(point, fl::math::kUp, fl::Time::deltaTime() * kDegreesPerSecond * speedMod);
}

} // namespace game
