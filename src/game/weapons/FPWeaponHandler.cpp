/*
 * Binds the automatic reload to the player's AutoReload event, so that whoever raises it gets back
 * whether a reload began. The answer is false when a rule here or the Reload activity refuses.
 */
#include "game/weapons/FPWeaponHandler.h"

#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/fpkit/FPPlayerWeapon.h"
#include "platform/reflect/Registry.h"

namespace game {

void FPWeaponHandler::describe(fl::Describe<FPWeaponHandler>& d) {
    d.inherit<fl::WeaponHandler>().op("TryAutoReload", &FPWeaponHandler::TryAutoReload);
}

void FPWeaponHandler::onEnable() {
    fl::WeaponHandler::onEnable();
    if (fl::FPPlayerEventHandler* p = player()) p->AutoReload.bind(this, [this] { return TryAutoReload(); });
}

bool FPWeaponHandler::TryAutoReload() {
    if (!ReloadAutomatically) return false;
    // With no weapon in hand the melee test is passed over, and the outcome is left to Reload.
    const fl::FPPlayerWeapon* weapon = CurrentWeapon();
    if (weapon && weapon->AnimationType == fl::FPPlayerWeapon::Melee) return false;
    fl::FPPlayerEventHandler* p = player();
    if (!p) return false;
    // The zoom is asked to end first; its answer is ignored, so the reload is tried either way.
    p->Zoom.tryStop();
    return p->Reload.tryStart();
}

} // namespace game
