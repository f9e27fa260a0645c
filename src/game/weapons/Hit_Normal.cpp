/*
 * Adds the hit sound to the base response, and plays it even when the hit record holds no
 * collider.
 */
#include "game/weapons/Hit_Normal.h"

#include "platform/physics/RaycastHit.h"
#include "platform/reflect/Registry.h"

namespace game {

void Hit_Normal::describe(fl::Describe<Hit_Normal>& d) { d.inherit<AS_BulletHiter>(); }

void Hit_Normal::OnHit(const fl::RaycastHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

} // namespace game
