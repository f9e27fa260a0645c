#pragma once
// The body zone of a target: hands the ragdoll health of the target's root
// (when it has one) the projectile's Damage with a push along its flight,
// plays the hit sound, then does what every receiver does (50 to a soldier
// body it sits on). A struck collider tagged "bullet" also deals 50 to the
// EnemyAI on this object.
#include "game/weapons/AS_BulletHiter.h"

namespace game {

class Hit_Body : public AS_BulletHiter {
public:
    void OnHit(const fl::RaycastHit& hit, AS_Bullet& bullet) override;
    static void describe(fl::Describe<Hit_Body>& d);
};

} // namespace game
