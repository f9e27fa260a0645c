/*
 * Enters six component types in the global type registry, each under a string spelled like its
 * class; the strings stand alone, so renaming a class does not change its registered name.
 */
#include "game/weapons/WeaponHitsLibrary.h"

#include "game/weapons/AS_Bullet.h"
#include "game/weapons/AS_BulletHiter.h"
#include "game/weapons/AS_SoundOnHit.h"
#include "game/weapons/Hit_Body.h"
#include "game/weapons/Hit_Head.h"
#include "game/weapons/Hit_Normal.h"
#include "platform/reflect/Registry.h"

namespace game {

void registerWeaponHitsLibrary() {
    auto& r = fl::Registry::global();
    r.add<AS_Bullet>("AS_Bullet");
    r.add<AS_BulletHiter>("AS_BulletHiter");
    r.add<Hit_Body>("Hit_Body");
    r.add<Hit_Head>("Hit_Head");
    r.add<Hit_Normal>("Hit_Normal");
    r.add<AS_SoundOnHit>("AS_SoundOnHit");
}

} // namespace game
