/*
 * Puts three component types into the global registry under their class names; nothing is
 * registered at static initialisation, so registerWeaponKitLibrary has to be called first.
 */
#include "platform/weaponkit/WeaponKitLibrary.h"

#include "platform/reflect/Registry.h"
#include "platform/weaponkit/CharacterBody.h"
#include "platform/weaponkit/LookMoveController.h"
#include "platform/weaponkit/RagdollHealth.h"

namespace fl {

void registerWeaponKitLibrary() {
    Registry::global().add<RagdollHealth>("RagdollHealth");
    Registry::global().add<CharacterBody>("CharacterBody");
    Registry::global().add<LookMoveController>("LookMoveController");
}

} // namespace fl
