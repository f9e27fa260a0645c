/*
 * Moves the standing soldier from patrol to chase to firing, one physics step at a time.
 * fixedUpdate() goes on only when the base's watchThePlayer() finds him alive and aware; it then
 * hands movement from the spline to the navigation agent and picks firing or running by distance.
 * The agent, patrol and rigidbody are looked up once in awake() and tested at each use, so a
 * soldier lacking one still does the rest.
 */
#include "game/soldiers/EnemyAI.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/ColliderDetection.h"
#include "game/soldiers/SoldierBody.h"
#include "game/weapons/MuzzleFire.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"
#include "platform/spline/SplineMover.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// The base works through these lists front to back, so their order is the order of switching off;
// both cover the same five parts.
constexpr EnemyAIBase::Part kHeadShotParts[] = {
    EnemyAIBase::Part::Head, EnemyAIBase::Part::OwnSphere, EnemyAIBase::Part::Patrol,
    EnemyAIBase::Part::Box, EnemyAIBase::Part::Agent};
constexpr EnemyAIBase::Part kBodyKillParts[] = {
    EnemyAIBase::Part::Box, EnemyAIBase::Part::OwnSphere, EnemyAIBase::Part::Patrol,
    EnemyAIBase::Part::Head, EnemyAIBase::Part::Agent};

} // namespace

EnemyAI::EnemyAI()
    : EnemyAIBase(KindRules{.partsOffAtHeadShot = kHeadShotParts, .partsOffAtBodyKill = kBodyKillParts}) {}

void EnemyAI::describe(fl::Describe<EnemyAI>& d) { d.inherit<EnemyAIBase>(); }

void EnemyAI::awake() {
    agent_.reset(getComponent<fl::NavMeshAgent>());
    patrol_.reset(getComponent<fl::SplineMover>());
    body_.reset(getComponent<fl::Rigidbody>());
    animator_.reset(getComponent<fl::Animator>());
    detection_.reset(getComponent<ColliderDetection>());
}

void EnemyAI::start() {
    gpm.reset(GamePlayManager::inScene(gameObject().world()));
    target = gpm->currentPlayer;
    soldier::fitHealthBar(enemyHealthbar, currentHealth);
}

void EnemyAI::fixedUpdate() {
    if (!watchThePlayer()) return;
    const fl::Vec3 goal = target->transform().position();
    if (fl::NavMeshAgent* agent = agent_.get()) agent->setEnabled(true);
    if (fl::SplineMover* patrol = patrol_.get()) patrol->stop();
    if (fl::NavMeshAgent* agent = agent_.get()) agent->setDestination(goal);
    showDetected(true);
    soldier::face(gameObject(), *target);

    // The limit itself counts as close: with `solider` at 10, he fires at 10 m and runs at 10.5 m.
    const bool close = distance <= solider;
    if (close) {
        if (fl::NavMeshAgent* agent = agent_.get()) agent->stoppingDistance = solider;
        showClose(true);
        setFiring(true);
        holdRifle(shooting);
    } else {
        showClose(false);
        setFiring(false);
        holdRifle(run);
    }
    // Kinematic while he stands and fires, so physics forces do not push him; released again once
    // the player is out of range.
    if (fl::Rigidbody* body = body_.get()) body->setKinematic(close);
}

// Ends the patrol at the moment of the hit; the chase starts at the next physics step, when the
// alert raised by Damage() is taken in.
void EnemyAI::beginHit() {
    if (fl::SplineMover* patrol = patrol_.get()) patrol->stop();
}

} // namespace game
