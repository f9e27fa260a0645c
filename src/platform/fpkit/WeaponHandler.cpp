#include "platform/fpkit/WeaponHandler.h"

#include "platform/reflect/Registry.h"

namespace fl {

void WeaponHandler::describe(Describe<WeaponHandler>& d) { d.field("startWeapon", &WeaponHandler::startWeapon); }

} // namespace fl
