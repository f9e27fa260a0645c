#pragma once
// The first-person player's weapon handler, as far as scripted events set
// it: the weapon the player holds when the handler next arms him.
//
// Scene field: startWeapon, index into the player's weapons, default 0.
#include "platform/core/Behaviour.h"

namespace fl {

template <class T> class Describe;

class WeaponHandler : public Behaviour {
public:
    int startWeapon = 0;

    static void describe(Describe<WeaponHandler>& d);
};

} // namespace fl
