#pragma once
// The player's weapon handler: which weapon is in hand, and the rules of
// setting weapons, attacking and reloading. Weapon index 0 is no weapon;
// index n is entry n − 1 of Weapons.
//
//   set weapon  starts when the index names a carried weapon other than
//               the one in hand (or 0); it wields the weapon and stops
//               itself SetWeaponDuration later;
//   attack      starts while a weapon is wielded and no reload runs; each
//               frame it lasts the weapon's shooter fires when its rate
//               allows and a round is in the magazine. An empty magazine
//               makes the automatic-reload attempt (answered elsewhere);
//   reload      starts with a firearm whose magazine is not full and spare
//               rounds; it lasts the weapon's reload duration and fills
//               the magazine when it ends.
//
// Level designer fields:
//   Weapons             weapon objects by index (empty: the FPPlayerWeapons
//                       under the player, in order)
//   startWeapon         index wielded on the first frame (0: none); set
//                       later (a hand-over), it is wielded on the next frame
//   ReloadAutomatically reload by itself when the magazine runs dry
//   SetWeaponDuration   s a weapon change takes
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {

template <class T> class Describe;
class FPPlayerEventHandler;
class FPPlayerWeapon;
class PlayerInventory;
class FPPlayerCamera;

class WeaponHandler : public Behaviour {
public:
    std::vector<Ref<GameObject>> Weapons;
    int startWeapon = 0;
    bool ReloadAutomatically = true;
    float SetWeaponDuration = 0.2f;
    int CurrentWeaponIndex = 0;

    FPPlayerWeapon* CurrentWeapon() const;
    FPPlayerWeapon* weaponAt(int index) const;
    int weaponCount() const { return static_cast<int>(Weapons.size()); }
    // Carried: a weapon needing no item, or one whose item the inventory holds.
    bool carried(int index) const;
    // Sets startWeapon and, after the first frame, wields it at once.
    void setStartWeapon(int index);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

    static void describe(Describe<WeaponHandler>& d);

protected:
    FPPlayerEventHandler* player() const;

private:
    void wield(int index);
    bool selectStep(int step);

    Ref<FPPlayerEventHandler> player_;
    Ref<PlayerInventory> inventory_;
    Ref<FPPlayerCamera> camera_;
    bool started_ = false;
    int appliedStart_ = 0; // the start weapon last wielded by the rule above
};

} // namespace fl
