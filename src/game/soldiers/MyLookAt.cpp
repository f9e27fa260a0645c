/*
 * Reads the target's transform afresh every update, so a moving target is tracked; target must be
 * assigned.
 */
#include "game/soldiers/MyLookAt.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

namespace game {

void MyLookAt::describe(fl::Describe<MyLookAt>& d) { d.field("target", &MyLookAt::target); }

void MyLookAt::update() { transform().lookAt(*target); }

} // namespace game
