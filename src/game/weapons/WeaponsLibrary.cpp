/*
 * Binds the weapon component classes to names in the shared type registry, one add call for each
 * class. The names are plain strings, so renaming a class in C++ leaves its registered name as it
 * was until the string changes too.
 */
#include "game/weapons/WeaponsLibrary.h"

#include "game/weapons/AP_BulletFollowPreset.h"
#include "game/weapons/AP_FastHit.h"
#include "game/weapons/AP_HitSlowPreset.h"
#include "game/weapons/AP_SlowHitPreset.h"
#include "game/weapons/AS_ActionCamera.h"
#include "game/weapons/AS_ActionPreset.h"
#include "game/weapons/FPSInputController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "game/weapons/ScopeOverlay.h"
#include "game/weapons/ZoomSlider.h"
#include "platform/reflect/Registry.h"

namespace game {

void registerWeaponsLibrary() {
    // Held by reference, so the additions reach the shared registry itself and not a copy.
    auto& r = fl::Registry::global();
    r.add<Gun>("Gun");
    r.add<GunHanddle>("GunHanddle");
    r.add<FPSInputController>("FPSInputController");
    r.add<ScopeOverlay>("ScopeOverlay");
    r.add<ZoomSlider>("ZoomSlider");
    r.add<AS_ActionCamera>("AS_ActionCamera");
    r.add<AS_ActionPreset>("AS_ActionPreset");
    r.add<AP_BulletFollowPreset>("AP_BulletFollowPreset");
    r.add<AP_FastHit>("AP_FastHit");
    r.add<AP_HitSlowPreset>("AP_HitSlowPreset");
    r.add<AP_SlowHitPreset>("AP_SlowHitPreset");
}

} // namespace game
