/*
 * Overwrites the local rotation with one fixed value every frame, keeping no earlier heading.
 */
#include "game/events/StraightTram.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace game {

void StraightTram::describe(fl::Describe<StraightTram>&) {}

void StraightTram::update() { transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f}); }

} // namespace game
