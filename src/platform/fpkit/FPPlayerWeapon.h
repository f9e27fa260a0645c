#pragma once
// One weapon the player can hold: an object under the first-person camera,
// switched on while wielded. Its shooter (the FPPlayerShooter on it or a
// child) fires it.
//
// Level designer fields:
//   AnimationType   0 custom, 1 firearm, 2 melee, 3 thrown
//   MaxAmmoCount    rounds a full magazine holds (0: needs no ammunition)
//   AmmoCount       rounds in the magazine now
//   SpareAmmo       rounds carried for reloads
//   ReloadDuration  s a reload takes
//   ZoomFieldOfView vertical degrees of the view while zooming with it
//   ItemType/ItemId the inventory item it needs (empty: always carried)
#include "platform/core/Behaviour.h"

#include <string>

namespace fl {

template <class T> class Describe;
class FPPlayerShooter;

class FPPlayerWeapon : public Behaviour {
public:
    enum Type { Custom = 0, Firearm = 1, Melee = 2, Thrown = 3 };

    int AnimationType = Firearm;
    int MaxAmmoCount = 10;
    int AmmoCount = 10;
    int SpareAmmo = 60;
    float ReloadDuration = 1.5f;
    float ZoomFieldOfView = 40.0f;
    std::string ItemType;
    int ItemId = 0;
    bool Wielded = false;

    FPPlayerShooter* shooter() const;
    // Moves rounds from the spare ammunition into the magazine.
    void refill();
    bool needsAmmo() const { return MaxAmmoCount > 0; }

    static void describe(Describe<FPPlayerWeapon>& d);
};

} // namespace fl
