#include "game/soldiers/EnemyAI.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/ColliderDetection.h"
#include "game/soldiers/FellowAlarm.h"
#include "game/soldiers/HeadShotLabel.h"
#include "game/soldiers/SoldierBody.h"
#include "game/state/GameConstants.h"
#include "game/weapons/MuzzleFire.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"
#include "platform/spline/SplineMover.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// Delays in seconds of game time.
constexpr float kHitPoseSeconds = 0.5f;
constexpr float kLabelOutSeconds = 1.0f;
constexpr float kLabelAgainSeconds = 2.0f;
constexpr float kRemovalSeconds = 2.2f;

void play(const fl::Ref<fl::AudioSource>& sound) {
    if (fl::AudioSource* s = sound.get()) s->play();
}

} // namespace

void EnemyAI::describe(fl::Describe<EnemyAI>& d) {
    d.field("gpm", &EnemyAI::gpm)
     .field("currentHealth", &EnemyAI::currentHealth)
     .field("target", &EnemyAI::target)
     .field("muzzleFire", &EnemyAI::muzzleFire)
     .field("rifle", &EnemyAI::rifle)
     .field("enemyFellow", &EnemyAI::enemyFellow)
     .field("distance", &EnemyAI::distance)
     .field("playerDetected", &EnemyAI::playerDetected)
     .field("isDead", &EnemyAI::isDead)
     .field("enemyHealthbar", &EnemyAI::enemyHealthbar)
     .field("alertCheck", &EnemyAI::alertCheck)
     .field("solider", &EnemyAI::solider)
     .field("animNumer", &EnemyAI::animNumer)
     .field("oneTimeCheck", &EnemyAI::oneTimeCheck)
     .field("fellowDetected", &EnemyAI::fellowDetected)
     .field("zombieHitSound", &EnemyAI::zombieHitSound)
     .field("zombieAttackSound", &EnemyAI::zombieAttackSound)
     .field("zombieDeathSound", &EnemyAI::zombieDeathSound)
     .field("walk", &EnemyAI::walk)
     .field("run", &EnemyAI::run)
     .field("shooting", &EnemyAI::shooting)
     .op("Damage", &EnemyAI::Damage)
     .op("changeAnimatorBool", &EnemyAI::changeAnimatorBool)
     .op("notHitted", &EnemyAI::notHitted)
     .op("headShotText", &EnemyAI::headShotText)
     .op("destroyBody", &EnemyAI::destroyBody)
     .op("tweenScale", &EnemyAI::tweenScale)
     .op("tweenRescale", &EnemyAI::tweenRescale);
}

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
}

void EnemyAI::fixedUpdate() {
    if (alertCheck) {
        playerDetected = true;
        soldier::copyPose(rifle, run);
        alertCheck = false;
        fellowDetected = true;
    }
    if (fellowDetected) alertFellows();
    target = gpm->currentPlayer;
    if (isDead) {
        muzzleFire->shouldShow = false;
        soldier::disable(detection_.get());
        return;
    }
    const fl::Vec3 goal = target->transform().position();
    distance = glm::distance(transform().position(), goal);
    if (!playerDetected) return;

    if (fl::NavMeshAgent* agent = agent_.get()) agent->setEnabled(true);
    if (fl::SplineMover* patrol = patrol_.get()) patrol->stop();
    if (fl::NavMeshAgent* agent = agent_.get()) agent->setDestination(goal);
    changeAnimatorBool("playerDetected", true);
    soldier::face(gameObject(), *target);

    const bool close = distance <= solider;
    if (close) {
        if (fl::NavMeshAgent* agent = agent_.get()) agent->stoppingDistance = solider;
        changeAnimatorBool("isClose", true);
        muzzleFire->shouldShow = true;
        soldier::copyPose(rifle, shooting);
    } else {
        changeAnimatorBool("isClose", false);
        muzzleFire->shouldShow = false;
        soldier::copyPose(rifle, run);
    }
    if (fl::Rigidbody* body = body_.get()) body->setKinematic(close);
}

void EnemyAI::alertFellows() { soundFellowAlarm(enemyFellow); }

void EnemyAI::changeAnimatorBool(std::string boolName, bool state) {
    if (fl::Animator* animator = animator_.get()) animator->setBool(std::move(boolName), state);
}

void EnemyAI::Damage(int damageAmount) {
    if (fl::SplineMover* patrol = patrol_.get()) patrol->stop();
    alertCheck = true;
    fellowDetected = true;
    muzzleFire->shouldShow = false;
    play(zombieHitSound);
    target = gpm->currentPlayer;

    currentHealth -= damageAmount;
    soldier::showHealth(enemyHealthbar, currentHealth);
    if (!GameConstants::isHeadshot) changeAnimatorBool("isHit", true);
    invoke("notHitted", kHitPoseSeconds);
    if (currentHealth > 1) return;
    if (oneTimeCheck) {
        // Already dead: no second kill. A head hit on the body must not
        // leave the head-shot flag standing for the next soldier's kill.
        GameConstants::isHeadshot = false;
        return;
    }
    if (GameConstants::isHeadshot) headShotKill();
    else bodyKill();
}

void EnemyAI::headShotKill() {
    soldier::hideMarker(gameObject());
    gpm->headshotText->setActive(true);
    tweenScale();
    play(gpm->headShotSound);
    muzzleFire->shouldShow = false;
    changeAnimatorBool("isHeadshot", true);
    soldier::showHealthBar(enemyHealthbar, false);
    soldier::disableFirstSphereInHierarchy(gameObject());
    soldier::disableOwnSphere(gameObject());
    soldier::disable(patrol_.get());
    soldier::disableBox(gameObject());
    soldier::disable(agent_.get());
    soldier::setKinematic(gameObject(), true);
    GameConstants::enemyDeadCount += 1;
    isDead = true;
    invoke("headShotText", kLabelAgainSeconds);
    invoke("destroyBody", kRemovalSeconds);
    GameConstants::isHeadshot = false;
    play(zombieDeathSound);
    soldier::writeKillCounter(*gpm);
    fl::log::info("EnemyDeath", GameConstants::enemyDeadCount);
    oneTimeCheck = true;
}

void EnemyAI::bodyKill() {
    muzzleFire->shouldShow = false;
    soldier::hideMarker(gameObject());
    changeAnimatorBool("isDead", true);
    soldier::showHealthBar(enemyHealthbar, false);
    soldier::disableBox(gameObject());
    soldier::disableOwnSphere(gameObject());
    soldier::disable(patrol_.get());
    soldier::disableFirstSphereInHierarchy(gameObject());
    soldier::disable(agent_.get());
    soldier::setKinematic(gameObject(), true);
    soldier::countKill();
    isDead = true;
    invoke("destroyBody", kRemovalSeconds);
    play(zombieDeathSound);
    oneTimeCheck = true;
    soldier::writeKillCounter(*gpm);
}

void EnemyAI::notHitted() {
    changeAnimatorBool("isHit", false);
    muzzleFire->shouldShow = true;
}

void EnemyAI::headShotText() { tweenRescale(); }

void EnemyAI::destroyBody() { gameObject().setActive(false); }

void EnemyAI::tweenScale() {
    animNumer = headshot::drawVariant();
    headshot::tweenIn(*gpm->headshotText, animNumer);
    invoke("tweenRescale", kLabelOutSeconds);
}

void EnemyAI::tweenRescale() { headshot::tweenOut(*gpm->headshotText, animNumer); }

} // namespace game
