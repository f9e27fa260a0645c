/*
 * Handles a hit on a head zone: the soldier is damaged first, the ragdoll next, and the sound and
 * base receiver come last whatever the earlier steps found.
 */
#include "game/weapons/Hit_Head.h"

#include "game/soldiers/SoldierRouting.h"
#include "game/state/GameConstants.h"
#include "game/weapons/AS_Bullet.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/Registry.h"
#include "platform/weaponkit/RagdollHealth.h"

namespace game {
namespace {
constexpr int kHeadRagdollIndex = 2;
// Multiplies the round's Damage for the ragdoll: a Damage of 10 arrives as 30.
constexpr int kHeadRagdollFactor = 3;
} // namespace

void Hit_Head::describe(fl::Describe<Hit_Head>& d) { d.inherit<AS_BulletHiter>(); }

void Hit_Head::OnHit(const fl::RaycastHit& hit, AS_Bullet& bullet) {
    if (hit.collider) {
        fl::GameObject& struck = hit.collider->gameObject();
        // Other tags give no kind, and then neither the flag nor the soldier is touched.
        if (const auto kind = headKindOf(struck.tag())) {
            fl::log::info("headShot waj gaye !!");
            // Set before the damage is dealt, so that the flag already holds while damageSoldier
            // runs.
            GameConstants::isHeadshot = true;
            if (damageSoldier(struck, *kind, 100, SoldierSearch::OrAncestors)) bullet.struckSoldier();
        }
    }
    if (fl::GameObject* root = RootObject.get())
        if (auto* health = root->getComponent<fl::RagdollHealth>())
            health->ApplyDamage(kHeadRagdollFactor * bullet.Damage,
                                bullet.transform().forward() * static_cast<float>(bullet.HitForce), kHeadRagdollIndex);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

} // namespace game
