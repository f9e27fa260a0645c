/*
 * Turns the object a little each frame, in proportion to the frame's length.
 */
#include "game/events/AxisRotator.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace game {

void AxisRotator::describe(fl::Describe<AxisRotator>& d) {
    d.field("Axis", &AxisRotator::Axis).field("smooth", &AxisRotator::smooth);
}

// Axis y 90, smooth 2 and a 0.02 s frame give 3.6 degrees.
void AxisRotator::update() { transform().rotate(Axis * fl::Time::deltaTime() * smooth, fl::Space::Self); }

} // namespace game
