/*
 * Turns a hit on a body zone into damage to an EnemyAI on the same object, then ragdoll damage on
 * the target's root, then the sound and the base receiver's own handling.
 */
#include "game/weapons/Hit_Body.h"

#include "game/soldiers/EnemyAI.h"
#include "game/weapons/AS_Bullet.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/Registry.h"
#include "platform/weaponkit/RagdollHealth.h"

namespace game {

void Hit_Body::describe(fl::Describe<Hit_Body>& d) { d.inherit<AS_BulletHiter>(); }

void Hit_Body::OnHit(const fl::RaycastHit& hit, AS_Bullet& bullet) {
    if (hit.collider && hit.collider->gameObject().compareTag("bullet")) {
        fl::log::info("hitted");
        fl::log::info("Body pe Waje hai !!");
        if (auto* soldier = getComponent<EnemyAI>()) {
            soldier->Damage(50);
            bullet.struckSoldier();
        }
    }
    // The last argument is 0 or 1, as the integer Range leaves out its upper bound; Hit_Head
    // passes 2 there. A missing root or health skips only this step.
    if (fl::GameObject* root = RootObject.get())
        if (auto* health = root->getComponent<fl::RagdollHealth>())
            health->ApplyDamage(bullet.Damage, bullet.transform().forward() * static_cast<float>(bullet.HitForce),
                                fl::Random::Range(0, 2));
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

} // namespace game
