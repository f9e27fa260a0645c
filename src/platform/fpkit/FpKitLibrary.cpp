/*
 * Adds the first-person component types to the global registry, each under a name, and then has
 * FPGlobal do its own registration.
 */
#include "platform/fpkit/FpKitLibrary.h"

#include "platform/fpkit/FPBodyAnimator.h"
#include "platform/fpkit/FPBodyRenderer.h"
#include "platform/fpkit/FPDamageHandler.h"
#include "platform/fpkit/FPGlobal.h"
#include "platform/fpkit/FPPlayerCamera.h"
#include "platform/fpkit/FPPlayerController.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/fpkit/PlayerInventory.h"
#include "platform/fpkit/FPPlayerShooter.h"
#include "platform/fpkit/FPPlayerWeapon.h"
#include "platform/fpkit/WeaponHandler.h"
#include "platform/reflect/Registry.h"

namespace fl {

// The string is the registered name and is separate from the C++ type. Renaming a class leaves it
// unchanged, so edit both or neither on purpose: anything that looks a type up by name depends on
// the string.
void registerFpKitLibrary() {
    auto& r = Registry::global();
    r.add<FPPlayerEventHandler>("FPPlayerEventHandler");
    r.add<FPPlayerController>("FPPlayerController");
    r.add<FPPlayerCamera>("FPPlayerCamera");
    r.add<FPPlayerWeapon>("FPPlayerWeapon");
    r.add<FPPlayerShooter>("FPPlayerShooter");
    r.add<WeaponHandler>("WeaponHandler");
    r.add<PlayerInventory>("PlayerInventory");
    r.add<FPDamageHandler>("FPDamageHandler");
    r.add<FPBodyRenderer>("FPBodyRenderer");
    r.add<FPBodyAnimator>("FPBodyAnimator");
    FPGlobal::registerStatic();
}

} // namespace fl
