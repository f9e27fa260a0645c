/*
 * Alternates a stationary soldier between firing and ducking while the player is in range. The
 * cycle rests on one flag and two delayed calls: update() opens a burst and sets
 * enemyShootTimeCheck, changeState() ends the burst, and changeStateToCrouch() clears the flag so
 * that a later update can open the next. Alerts, hits and deaths run in the base, which gets this
 * kind's part lists through the constructor.
 */
#include "game/soldiers/EnemyAICrouch.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/ColliderDetection.h"
#include "game/soldiers/SoldierBody.h"
#include "game/weapons/MuzzleFire.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// Seconds of game time.
constexpr float kFiringSeconds = 5.0f;
// Counted from the end of the burst, so a full cycle takes 5 + 4 = 9 s.
constexpr float kDuckingSeconds = 4.0f;

// No patrol and no agent to stop. Every kill switches the head off too, so
// no round strikes a fallen head.
constexpr EnemyAIBase::Part kHeadShotParts[] = {EnemyAIBase::Part::Head,
                                                EnemyAIBase::Part::OwnSphere, EnemyAIBase::Part::Box};
constexpr EnemyAIBase::Part kBodyKillParts[] = {EnemyAIBase::Part::Box, EnemyAIBase::Part::OwnSphere,
                                                EnemyAIBase::Part::Head};

} // namespace

EnemyAICrouch::EnemyAICrouch()
    : EnemyAIBase(KindRules{
          .logsHits = true, .partsOffAtHeadShot = kHeadShotParts, .partsOffAtBodyKill = kBodyKillParts}) {}

void EnemyAICrouch::describe(fl::Describe<EnemyAICrouch>& d) {
    d.inherit<EnemyAIBase>()
     .after("oneTimeCheck")
     .field("enemyShootTimeCheck", &EnemyAICrouch::enemyShootTimeCheck)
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
    soldier::fitHealthBar(enemyHealthbar, currentHealth);
}

void EnemyAICrouch::update() {
    if (!watchThePlayer()) return;
    showDetected(true);
    soldier::face(gameObject(), *target);
    if (distance <= solider) {
        // The flag stays set from the start of a burst to the end of the duck, so changeState is
        // scheduled once per cycle and not every frame.
        if (!enemyShootTimeCheck) {
            showClose(true);
            setFiring(true);
            holdRifle(shooting);
            invoke("changeState", kFiringSeconds);
            enemyShootTimeCheck = true;
        }
        soldier::setKinematic(gameObject(), true);
    } else {
        // The pending calls run on when the player leaves: in range at 0 s, gone at 2 s and back
        // at 3 s, he opens no new burst until the flag clears at 9 s.
        showClose(false);
        setFiring(false);
        holdRifle(run);
    }
}

void EnemyAICrouch::changeState() {
    showClose(false);
    setFiring(false);
    holdRifle(run);
    invoke("changeStateToCrouch", kDuckingSeconds);
}

// Starts nothing itself: the next update opens a burst only if the player is still in range.
void EnemyAICrouch::changeStateToCrouch() { enemyShootTimeCheck = false; }

} // namespace game
