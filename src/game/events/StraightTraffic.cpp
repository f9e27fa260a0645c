/*
 * Rewrites the local rotation every frame from its own yaw, dropping whatever pitch and roll were
 * set before.
 */
#include "game/events/StraightTraffic.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace game {

void StraightTraffic::describe(fl::Describe<StraightTraffic>&) {}

void StraightTraffic::update() {
    const float yaw = transform().localEulerAngles().y;
    transform().setLocalEulerAngles({0.0f, yaw, 0.0f});
}

} // namespace game
