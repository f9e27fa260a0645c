/*
 * Enters RagdollHealth in the global type registry under its own class name.
 */
#include "platform/weaponkit/WeaponKitLibrary.h"

#include "platform/reflect/Registry.h"
#include "platform/weaponkit/RagdollHealth.h"

namespace fl {

void registerWeaponKitLibrary() { Registry::global().add<RagdollHealth>("RagdollHealth"); }

} // namespace fl
