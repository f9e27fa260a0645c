/*
 * Enters seven component types in the global registry, each under a string equal to its class
 * name.
 */
#include "game/weapons/FirstPersonLibrary.h"

#include "game/weapons/FPBodyAnimator1.h"
#include "game/weapons/FPInput.h"
#include "game/weapons/FPInputMobile.h"
#include "game/weapons/FPInputMobile1.h"
#include "game/weapons/FPWeaponHandler.h"
#include "game/weapons/HitscanBullet.h"
#include "game/weapons/PlayerRigSwitch.h"
#include "platform/reflect/Registry.h"

namespace game {

// A component added to this group needs its own line here; the strings are the registry's keys, so
// renaming a class leaves its key unchanged until the string is edited too.
void registerFirstPersonLibrary() {
    auto& r = fl::Registry::global();
    r.add<FPInput>("FPInput");
    r.add<FPInputMobile>("FPInputMobile");
    r.add<FPInputMobile1>("FPInputMobile1");
    r.add<FPWeaponHandler>("FPWeaponHandler");
    r.add<FPBodyAnimator1>("FPBodyAnimator1");
    r.add<HitscanBullet>("HitscanBullet");
    r.add<PlayerRigSwitch>("PlayerRigSwitch");
}

} // namespace game
