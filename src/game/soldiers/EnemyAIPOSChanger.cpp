/*
 * Alternates bursts of fire with runs to cover, using flags and delayed calls as its state. With
 * the player in range, update starts a burst and schedules changeState, which sends the soldier to
 * the next cover point and schedules changeStateToCrouch, which in turn permits another burst.
 * enemyShootTimeCheck stays set through the whole cycle of 6.3 s, 4 s of fire and 2.3 s of
 * running. Out of range, update starts a retreat to hide that detectedOutofRange ends.
 */
#include "game/soldiers/EnemyAIPOSChanger.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/ColliderDetection.h"
#include "game/soldiers/SoldierBody.h"
#include "game/weapons/MuzzleFire.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// Seconds of game time.
constexpr float kFiringSeconds = 4.0f;
constexpr float kMoveSeconds = 2.3f;

constexpr EnemyAIBase::Part kHeadShotParts[] = {
    EnemyAIBase::Part::Head, EnemyAIBase::Part::OwnSphere, EnemyAIBase::Part::Box,
    EnemyAIBase::Part::Agent};
constexpr EnemyAIBase::Part kBodyKillParts[] = {
    EnemyAIBase::Part::Box, EnemyAIBase::Part::Head, EnemyAIBase::Part::OwnSphere,
    EnemyAIBase::Part::Agent};

} // namespace

// Twice the others' engagement range; a hit that is a head shot schedules
// no hit pose, and the pose ending does not resume fire.
EnemyAIPOSChanger::EnemyAIPOSChanger()
    : EnemyAIBase(KindRules{.logsHits = true,
                            .hitPoseAfterHeadShots = false,
                            .notHittedResumesFire = false,
                            .partsOffAtHeadShot = kHeadShotParts,
                            .partsOffAtBodyKill = kBodyKillParts}) {
    // Assigned in the body because solider is an inherited member, which this constructor's
    // initialiser list cannot name.
    solider = 20.0f;
}

// The names given to op are the strings that update and changeState pass to invoke, so both sides
// have to change together.
void EnemyAIPOSChanger::describe(fl::Describe<EnemyAIPOSChanger>& d) {
    d.inherit<EnemyAIBase>()
     .after("rifle")
     .field("des1", &EnemyAIPOSChanger::des1)
     .field("des2", &EnemyAIPOSChanger::des2)
     .field("des3", &EnemyAIPOSChanger::des3)
     .field("hide", &EnemyAIPOSChanger::hide)
     .field("counter", &EnemyAIPOSChanger::counter)
     .after("isDead")
     .move("alertCheck")
     .after("oneTimeCheck")
     .field("enemyShootTimeCheck", &EnemyAIPOSChanger::enemyShootTimeCheck)
     .field("lookAtPlayer", &EnemyAIPOSChanger::lookAtPlayer)
     .after("fellowDetected")
     .field("detectedOnHit", &EnemyAIPOSChanger::detectedOnHit)
     .op("changeState", &EnemyAIPOSChanger::changeState)
     .op("changeStateToCrouch", &EnemyAIPOSChanger::changeStateToCrouch)
     .op("detectedOutofRange", &EnemyAIPOSChanger::detectedOutofRange);
}

void EnemyAIPOSChanger::awake() {
    agent_.reset(getComponent<fl::NavMeshAgent>());
    animator_.reset(getComponent<fl::Animator>());
    detection_.reset(getComponent<ColliderDetection>());
}

void EnemyAIPOSChanger::start() {
    gpm.reset(GamePlayManager::inScene(gameObject().world()));
    soldier::fitHealthBar(enemyHealthbar, currentHealth);
}

void EnemyAIPOSChanger::update() {
    if (!watchThePlayer()) return;
    soldier::setKinematic(gameObject(), false);
    // Set from the start of a burst until changeState clears it, so the aim follows a moving
    // player. Left on during a run, it would turn the soldier away from its cover point.
    if (lookAtPlayer) {
        soldier::face(gameObject(), *target);
        holdRifle(shooting);
    }
    if (distance <= solider) {
        // Without this latch, each frame in range would schedule another changeState.
        if (!enemyShootTimeCheck) {
            fl::log::info("checkState1");
            lookAtPlayer = true;
            soldier::face(gameObject(), *target);
            showDetected(true);
            showClose(true);
            setFiring(true);
            soldier::disable(agent_.get());
            invoke("changeState", kFiringSeconds);
            enemyShootTimeCheck = true;
        }
        soldier::setKinematic(gameObject(), true);
        return;
    }
    fl::log::info("check2");
    // Despite its name, this flag is set below when the retreat starts, not by a hit. Nothing in
    // this class clears it.
    if (detectedOnHit) return;
    setFiring(false);
    showDetected(true);
    showClose(false);
    if (fl::NavMeshAgent* agent = agent_.get()) {
        agent->setEnabled(true);
        agent->setDestination(hide->transform().position());
    }
    soldier::face(gameObject(), *hide);
    holdRifle(run);
    detectedOnHit = true;
    invoke("detectedOutofRange", kMoveSeconds);
}

void EnemyAIPOSChanger::changeState() {
    if (isDead) return;
    // The old count picks the point while the field moves on: 0 picks des1 and leaves 1, 1 picks
    // des2 and leaves 2, 2 picks des3 and goes back to 0.
    const int c = counter;
    counter = c + 1;
    const fl::Ref<fl::GameObject>* point = &des1;
    const char* line = "checkStateDefault";
    switch (c) {
    case 0: point = &des1; line = "checkState2"; break;
    case 1: point = &des2; line = "checkState3"; break;
    case 2:
        point = &des3;
        line = "checkState4";
        counter = 0;
        break;
    default: break;
    }
    fl::log::info(line);
    showClose(false);
    // The burst switched the agent off, so it is switched on again before it gets a destination.
    if (fl::NavMeshAgent* agent = agent_.get()) agent->setEnabled(true);
    lookAtPlayer = false;
    fl::GameObject& cover = **point;
    if (fl::NavMeshAgent* agent = agent_.get()) agent->setDestination(cover.transform().position());
    setFiring(false);
    soldier::face(gameObject(), cover);
    holdRifle(run);
    invoke("changeStateToCrouch", kMoveSeconds);
}

// Only lifts the latch; the next update with the player in range stops the agent and opens fire,
// even short of the cover point.
void EnemyAIPOSChanger::changeStateToCrouch() { enemyShootTimeCheck = false; }

void EnemyAIPOSChanger::detectedOutofRange() {
    fl::log::info("check1");
    showDetected(true);
    showClose(true);
    setFiring(false);
    soldier::disable(agent_.get());
    soldier::face(gameObject(), *target);
    soldier::setKinematic(gameObject(), true);
}

void EnemyAIPOSChanger::beginHit() { holdRifle(shooting); }

} // namespace game
