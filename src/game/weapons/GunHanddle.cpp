/*
 * Keeps the set's list of guns and passes the player's commands on to the one in hand. start fills
 * the list if the scene left it empty, prepares each gun with the view camera, then goes through
 * SwitchGun(int), which sets GunIndex and CurrentGun. The relay methods read CurrentGun and do
 * nothing while it is empty.
 */
#include "game/weapons/GunHanddle.h"

#include "game/weapons/Gun.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/weaponkit/CharacterBody.h"
#include "platform/weaponkit/LookMoveController.h"

namespace game {

void GunHanddle::describe(fl::Describe<GunHanddle>& d) {
    // The casts pick between the two SwitchGun overloads; the one without an argument is
    // registered as NextGun.
    d.field("FPScamera", &GunHanddle::FPScamera)
     .field("Guns", &GunHanddle::Guns)
     .field("GunIndex", &GunHanddle::GunIndex)
     .field("CurrentGun", &GunHanddle::CurrentGun)
     .op("SwitchGun", static_cast<void (GunHanddle::*)(int)>(&GunHanddle::SwitchGun))
     .op("NextGun", static_cast<void (GunHanddle::*)()>(&GunHanddle::SwitchGun))
     .op("Shoot", &GunHanddle::Shoot)
     .op("Zoom", &GunHanddle::Zoom)
     .op("Reload", &GunHanddle::Reload)
     .op("ZoomAdjust", &GunHanddle::ZoomAdjust)
     .op("HoldBreath", &GunHanddle::HoldBreath);
}

void GunHanddle::start() {
    if (Guns.empty())
        for (Gun* gun : gameObject().getComponentsInChildren<Gun>()) Guns.emplace_back(gun);
    if (fl::Camera* camera = FPScamera.get())
        for (auto& ref : Guns)
            if (Gun* gun = ref.get()) {
                gun->NormalCamera.reset(camera);
                gun->fovTemp = camera->fieldOfView;
            }
    SwitchGun(0);
}

void GunHanddle::SwitchGun(int index) {
    // With the view camera missing or off, the switch is refused before anything changes, so the
    // gun in hand stays.
    const fl::Camera* camera = FPScamera.get();
    if (!camera || !camera->isActiveAndEnabled()) return;
    for (auto& ref : Guns)
        if (Gun* gun = ref.get()) gun->SetActive(false);
    if (Guns.empty() || index < 0 || index >= static_cast<int>(Guns.size())) return;
    GunIndex = index;
    CurrentGun = Guns[static_cast<std::size_t>(index)];
    if (Gun* gun = CurrentGun.get()) gun->SetActive(true);
}

// Wraps round: with three guns, 0 goes to 1, 1 to 2 and 2 back to 0. An empty list gives 0, which
// SwitchGun(int) turns down.
void GunHanddle::SwitchGun() { SwitchGun(GunIndex + 1 >= static_cast<int>(Guns.size()) ? 0 : GunIndex + 1); }

void GunHanddle::Shoot() {
    if (Gun* gun = CurrentGun.get()) gun->Shoot();
}

void GunHanddle::Zoom() {
    if (Gun* gun = CurrentGun.get()) gun->Zooming = !gun->Zooming;
}

void GunHanddle::Reload() {
    if (Gun* gun = CurrentGun.get()) gun->Reload();
}

void GunHanddle::ZoomAdjust(int delta) {
    if (Gun* gun = CurrentGun.get()) gun->ZoomDelta(delta);
}

void GunHanddle::HoldBreath(int noiseMult) {
    if (Gun* gun = CurrentGun.get())
        if (fl::LookMoveController* motor = gun->FPSmotor.get()) motor->Holdbreath(static_cast<float>(noiseMult));
}

} // namespace game
