#pragma once
// A standing enemy soldier. It patrols its spline path until it learns of
// the player (its detection volume, a fellow's alarm, an objective trigger
// or a hit), then, every physics step, runs at the player on the
// navigation mesh, stops at `solider` metres and fires through its
// MuzzleFire, and passes the alarm to `enemyFellow` one hop per step for
// the rest of its life. A hit that leaves it at 1 or below kills it once:
// a head-shot kill (label, sound) when GameConstants.isHeadshot is set, a
// body kill otherwise; either counts one kill, rewrites the HUD counter and
// switches the object off 2.2 s later.
//
// The object also carries: Animator (parameters "playerDetected",
// "isClose", "isHit", "isDead", "isHeadshot"), NavMeshAgent, SplineMover
// (the patrol), MinimapMarker, Rigidbody, BoxCollider (body), a trigger
// SphereCollider with ColliderDetection, and the tag "Enemy".
//
// Level designer fields: currentHealth (100), muzzleFire, rifle,
// enemyFellow (objects with ColliderDetection), enemyHealthbar (slider),
// solider (engagement range, m, 10), zombieHitSound, zombieAttackSound
// (never played), zombieDeathSound, walk (never read), run and shooting
// (rifle poses while running and firing).
#include "game/soldiers/EnemyAIBase.h"

namespace fl {
class NavMeshAgent;
class Rigidbody;
class SplineMover;
template <class T> class Describe;
} // namespace fl

namespace game {

class EnemyAI : public EnemyAIBase {
public:
    EnemyAI();

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    static void describe(fl::Describe<EnemyAI>& d);

private:
    void beginHit() override;

    fl::Ref<fl::NavMeshAgent> agent_;
    fl::Ref<fl::SplineMover> patrol_;
    fl::Ref<fl::Rigidbody> body_;
};

} // namespace game
