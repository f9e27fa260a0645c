#pragma once
// The player's weapon handler: holds the guns of the set, keeps exactly one
// in hand and relays commands to it. On its first frame it takes the guns
// under it when none are listed, hands each the view camera and puts the
// first in hand. The HUD's zoom slider, hold-breath button and weapon
// button are bound to ZoomAdjust, HoldBreath and SwitchGun.
//
// Scene fields: FPScamera (the view camera), Guns (in switching order).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
class Camera;
template <class T> class Describe;
} // namespace fl

namespace game {

class Gun;

class GunHanddle : public fl::Behaviour {
public:
    fl::Ref<fl::Camera> FPScamera;
    std::vector<fl::Ref<Gun>> Guns;
    int GunIndex = 0;
    fl::Ref<Gun> CurrentGun;

    void SwitchGun(int index);
    void SwitchGun();
    void Shoot();
    void Zoom();
    void Reload();
    void ZoomAdjust(int delta);
    void HoldBreath(int noiseMult);

    void start() override;

    static void describe(fl::Describe<GunHanddle>& d);
};

} // namespace game
