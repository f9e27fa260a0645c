/*
 * Turns the object each frame by its per-axis rate times the frame's game time, about its own
 * axes.
 */
#include "platform/tween/Spinner.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace fl {

void Spinner::describe(Describe<Spinner>& d) { d.field("degreesPerSecond", &Spinner::degreesPerSecond); }

void Spinner::update() { transform().rotate(degreesPerSecond * Time::deltaTime(), Space::Self); }

} // namespace fl
