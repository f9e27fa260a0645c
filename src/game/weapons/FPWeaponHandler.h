#pragma once
// The first-person player's weapon handler: the framework's, with the rule
// for reloading by itself when the magazine runs dry. It refuses when
// ReloadAutomatically is off or the weapon in hand is a melee weapon;
// otherwise it leaves the zoom and answers whether the reload started.
#include "platform/fpkit/WeaponHandler.h"

namespace game {

class FPWeaponHandler : public fl::WeaponHandler {
public:
    void onEnable() override;
    bool TryAutoReload();

    static void describe(fl::Describe<FPWeaponHandler>& d);
};

} // namespace game
