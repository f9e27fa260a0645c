#include "game/soldiers/EnemyAICrouch.h"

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
#include "platform/reflect/Registry.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// Seconds of game time.
constexpr float kFiringSeconds = 5.0f;
constexpr float kDuckingSeconds = 4.0f;
constexpr float kHitPoseSeconds = 0.5f;
constexpr float kLabelOutSeconds = 1.0f;
constexpr float kLabelAgainSeconds = 2.0f;
constexpr float kRemovalSeconds = 2.2f;

void play(const fl::Ref<fl::AudioSource>& sound) {
    if (fl::AudioSource* s = sound.get()) s->play();
}

} // namespace

void EnemyAICrouch::describe(fl::Describe<EnemyAICrouch>& d) {
    d.field("gpm", &EnemyAICrouch::gpm)
     .field("currentHealth", &EnemyAICrouch::currentHealth)
     .field("target", &EnemyAICrouch::target)
     .field("muzzleFire", &EnemyAICrouch::muzzleFire)
     .field("rifle", &EnemyAICrouch::rifle)
     .field("enemyFellow", &EnemyAICrouch::enemyFellow)
     .field("distance", &EnemyAICrouch::distance)
     .field("playerDetected", &EnemyAICrouch::playerDetected)
     .field("isDead", &EnemyAICrouch::isDead)
     .field("enemyHealthbar", &EnemyAICrouch::enemyHealthbar)
     .field("alertCheck", &EnemyAICrouch::alertCheck)
     .field("solider", &EnemyAICrouch::solider)
     .field("animNumer", &EnemyAICrouch::animNumer)
     .field("oneTimeCheck", &EnemyAICrouch::oneTimeCheck)
     .field("enemyShootTimeCheck", &EnemyAICrouch::enemyShootTimeCheck)
     .field("fellowDetected", &EnemyAICrouch::fellowDetected)
     .field("zombieHitSound", &EnemyAICrouch::zombieHitSound)
     .field("zombieAttackSound", &EnemyAICrouch::zombieAttackSound)
     .field("zombieDeathSound", &EnemyAICrouch::zombieDeathSound)
     .field("walk", &EnemyAICrouch::walk)
     .field("run", &EnemyAICrouch::run)
     .field("shooting", &EnemyAICrouch::shooting)
     .op("Damage", &EnemyAICrouch::Damage)
     .op("changeAnimatorBool", &EnemyAICrouch::changeAnimatorBool)
     .op("notHitted", &EnemyAICrouch::notHitted)
     .op("headShotText", &EnemyAICrouch::headShotText)
     .op("destroyBody", &EnemyAICrouch::destroyBody)
     .op("tweenScale", &EnemyAICrouch::tweenScale)
     .op("tweenRescale", &EnemyAICrouch::tweenRescale)
     .op("changeState", &EnemyAICrouch::changeState)
     .op("changeStateToCrouch", &EnemyAICrouch::changeStateToCrouch);
}

void EnemyAICrouch::awake() {
    animator_.reset(getComponent<fl::Animator>());
    detection_.reset(getComponent<ColliderDetection>());
}

void EnemyAICrouch::start() {
    gpm.reset(GamePlayManager::inScene(gameObject().world()));
    target = gpm->currentPlayer;
}

void EnemyAICrouch::update() {
    if (alertCheck) {
        playerDetected = true;
        soldier::copyPose(rifle, run);
        alertCheck = false;
        fellowDetected = true;
    }
    if (fellowDetected) soundFellowAlarm(enemyFellow);
    target = gpm->currentPlayer;
    if (isDead) {
        muzzleFire->shouldShow = false;
        soldier::disable(detection_.get());
        return;
    }
    distance = glm::distance(transform().position(), target->transform().position());
    if (!playerDetected) return;

    changeAnimatorBool("playerDetected", true);
    soldier::face(gameObject(), *target);
    if (distance <= solider) {
        if (!enemyShootTimeCheck) {
            changeAnimatorBool("isClose", true);
            muzzleFire->shouldShow = true;
            soldier::copyPose(rifle, shooting);
            invoke("changeState", kFiringSeconds);
            enemyShootTimeCheck = true;
        }
        soldier::setKinematic(gameObject(), true);
    } else {
        changeAnimatorBool("isClose", false);
        muzzleFire->shouldShow = false;
        soldier::copyPose(rifle, run);
    }
}

void EnemyAICrouch::changeState() {
    changeAnimatorBool("isClose", false);
    muzzleFire->shouldShow = false;
    soldier::copyPose(rifle, run);
    invoke("changeStateToCrouch", kDuckingSeconds);
}

void EnemyAICrouch::changeStateToCrouch() { enemyShootTimeCheck = false; }

void EnemyAICrouch::changeAnimatorBool(std::string boolName, bool state) {
    if (fl::Animator* animator = animator_.get()) animator->setBool(std::move(boolName), state);
}

void EnemyAICrouch::Damage(int damageAmount) {
    alertCheck = true;
    fellowDetected = true;
    muzzleFire->shouldShow = false;
    play(zombieHitSound);
    target = gpm->currentPlayer;

    currentHealth -= damageAmount;
    soldier::showHealth(enemyHealthbar, currentHealth);
    if (!GameConstants::isHeadshot) {
        fl::log::info("isHit");
        changeAnimatorBool("isHit", true);
    }
    invoke("notHitted", kHitPoseSeconds);
    if (currentHealth > 1) return;
    if (oneTimeCheck) {
        // Already dead: see EnemyAI::Damage.
        GameConstants::isHeadshot = false;
        return;
    }
    if (GameConstants::isHeadshot) headShotKill();
    else bodyKill();
}

void EnemyAICrouch::headShotKill() {
    soldier::hideMarker(gameObject());
    gpm->headshotText->setActive(true);
    tweenScale();
    play(gpm->headShotSound);
    muzzleFire->shouldShow = false;
    changeAnimatorBool("isHeadshot", true);
    soldier::showHealthBar(enemyHealthbar, false);
    soldier::disableFirstSphereInHierarchy(gameObject());
    soldier::disableOwnSphere(gameObject());
    soldier::disableBox(gameObject());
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

void EnemyAICrouch::bodyKill() {
    muzzleFire->shouldShow = false;
    soldier::hideMarker(gameObject());
    changeAnimatorBool("isDead", true);
    soldier::showHealthBar(enemyHealthbar, false);
    soldier::disableBox(gameObject());
    soldier::disableOwnSphere(gameObject());
    soldier::setKinematic(gameObject(), true);
    soldier::countKill();
    isDead = true;
    invoke("destroyBody", kRemovalSeconds);
    play(zombieDeathSound);
    oneTimeCheck = true;
    soldier::writeKillCounter(*gpm);
}

void EnemyAICrouch::notHitted() {
    changeAnimatorBool("isHit", false);
    muzzleFire->shouldShow = true;
}

void EnemyAICrouch::headShotText() { tweenRescale(); }

void EnemyAICrouch::destroyBody() { gameObject().setActive(false); }

void EnemyAICrouch::tweenScale() {
    animNumer = headshot::drawVariant();
    headshot::tweenIn(*gpm->headshotText, animNumer);
    invoke("tweenRescale", kLabelOutSeconds);
}

void EnemyAICrouch::tweenRescale() { headshot::tweenOut(*gpm->headshotText, animNumer); }

} // namespace game
