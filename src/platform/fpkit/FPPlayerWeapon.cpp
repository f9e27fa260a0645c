/*
 * Finds the shooter that fires this weapon and does the ammunition sums of a reload.
 */
#include "platform/fpkit/FPPlayerWeapon.h"

#include "platform/fpkit/FPPlayerShooter.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace fl {

void FPPlayerWeapon::describe(Describe<FPPlayerWeapon>& d) {
    d.field("AnimationType", &FPPlayerWeapon::AnimationType)
     .field("MaxAmmoCount", &FPPlayerWeapon::MaxAmmoCount)
     .field("AmmoCount", &FPPlayerWeapon::AmmoCount)
     .field("SpareAmmo", &FPPlayerWeapon::SpareAmmo)
     .field("ReloadDuration", &FPPlayerWeapon::ReloadDuration)
     .field("ZoomFieldOfView", &FPPlayerWeapon::ZoomFieldOfView)
     .field("ItemType", &FPPlayerWeapon::ItemType)
     .field("ItemId", &FPPlayerWeapon::ItemId)
     .field("Wielded", &FPPlayerWeapon::Wielded);
}

FPPlayerShooter* FPPlayerWeapon::shooter() const { return gameObject().getComponentInChildren<FPPlayerShooter>(true); }

// Moves the smaller of the room left and the spare rounds, so the total stays the same: 3 of 10
// loaded with 5 spare becomes 8 and 0. Both are floored at zero, so an overfull magazine gives
// nothing back.
void FPPlayerWeapon::refill() {
    const int wanted = std::max(MaxAmmoCount - AmmoCount, 0);
    const int moved = std::min(wanted, std::max(SpareAmmo, 0));
    AmmoCount += moved;
    SpareAmmo -= moved;
}

} // namespace fl
