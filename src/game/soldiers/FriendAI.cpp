/*
 * Runs a soldier that follows a target and can be hurt and killed. Damage raises alertCheck, which
 * the next update turns into playerDetected, and from then on each update hands the chase to
 * soldier::closeIn. Damage also makes the player the target and, once health is used up, takes one
 * of two death paths, chosen by the shared flag GameConstants::isHeadshot. Both paths end in a
 * delayed destroyBody.
 */
#include "game/soldiers/FriendAI.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/PlayerDetect.h"
#include "game/soldiers/SoldierBody.h"
#include "game/state/GameConstants.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// Seconds of game time.
constexpr float kHitPoseSeconds = 0.5f;
constexpr float kLabelSeconds = 2.0f;
// Counted from the killing hit. Until then the object still exists, with isDead ending the chase
// and oneTimeCheck keeping a further hit from counting the kill again.
constexpr float kRemovalSeconds = 2.2f;

} // namespace

void FriendAI::describe(fl::Describe<FriendAI>& d) {
    d.field("gpm", &FriendAI::gpm)
     .field("currentHealth", &FriendAI::currentHealth)
     .field("target", &FriendAI::target)
     .field("distance", &FriendAI::distance)
     .field("playerDetected", &FriendAI::playerDetected)
     .field("isDead", &FriendAI::isDead)
     .field("enemyHealthbar", &FriendAI::enemyHealthbar)
     .field("alertCheck", &FriendAI::alertCheck)
     .field("solider", &FriendAI::solider)
     .field("animNumer", &FriendAI::animNumer)
     .field("oneTimeCheck", &FriendAI::oneTimeCheck)
     .field("fellowDetected", &FriendAI::fellowDetected)
     .op("Damage", &FriendAI::Damage)
     .op("changeAnimatorBool", &FriendAI::changeAnimatorBool)
     .op("notHitted", &FriendAI::notHitted)
     .op("headShotText", &FriendAI::headShotText)
     .op("destroyBody", &FriendAI::destroyBody);
}

void FriendAI::start() {
    gpm.reset(GamePlayManager::inScene(gameObject().world()));
    soldier::fitHealthBar(enemyHealthbar, currentHealth);
}

void FriendAI::update() {
    if (alertCheck) {
        playerDetected = true;
        alertCheck = false;
    }
    // Has to come before closeIn, which would switch the agent back on and undo what the death
    // path turned off.
    if (isDead) {
        soldier::disable(getComponent<PlayerDetect>());
        return;
    }
    // Read on every frame while alive, so target must be assigned even for a soldier that has not
    // been alerted yet.
    const fl::Vec3 goal = target->transform().position();
    distance = glm::distance(transform().position(), goal);
    if (!playerDetected) return;

    soldier::closeIn(gameObject(), *target, goal, distance, solider);
}

void FriendAI::changeAnimatorBool(std::string boolName, bool state) {
    soldier::setAnimatorBool(gameObject(), boolName, state);
}

void FriendAI::Damage(int damageAmount) {
    alertCheck = true;
    fellowDetected = true;
    target = gpm->currentPlayer;
    currentHealth -= damageAmount;
    soldier::showHealth(enemyHealthbar, currentHealth);
    if (!GameConstants::isHeadshot) {
        fl::log::info("isHit");
        changeAnimatorBool("isHit", true);
    }
    invoke("notHitted", kHitPoseSeconds);
    // Death comes at 1, not 0: from 100, hits of 33 leave 67, 34 and then 1, so the third one
    // kills.
    if (currentHealth > 1 || oneTimeCheck) return;

    soldier::hideMarker(gameObject());
    if (!GameConstants::isHeadshot) {
        changeAnimatorBool("isDead", true);
        soldier::showHealthBar(enemyHealthbar, false);
        soldier::disableBox(gameObject());
        soldier::disableHead(gameObject());
        soldier::disableAgent(gameObject());
        soldier::setKinematic(gameObject(), true);
        soldier::countKill();
        isDead = true;
        invoke("destroyBody", kRemovalSeconds);
        oneTimeCheck = true;
        // Must follow countKill, because the text is made from the total that countKill has just
        // raised.
        soldier::writeKillCounter(*gpm);
        return;
    }
    gpm->headshotText->setActive(true);
    if (fl::AudioSource* sound = gpm->headShotSound.get()) sound->play();
    changeAnimatorBool("isHeadshot", true);
    soldier::showHealthBar(enemyHealthbar, false);
    soldier::disableHead(gameObject());
    soldier::disableBox(gameObject());
    soldier::disableAgent(gameObject());
    soldier::setKinematic(gameObject(), true);
    // Does the work of countKill in two steps: the count rises here, and the log line follows once
    // the counter on screen is written.
    GameConstants::enemyDeadCount += 1;
    isDead = true;
    invoke("headShotText", kLabelSeconds);
    invoke("destroyBody", kRemovalSeconds);
    // Cleared only after both tests above have read it.
    GameConstants::isHeadshot = false;
    soldier::writeKillCounter(*gpm);
    fl::log::info("EnemyDeath", GameConstants::enemyDeadCount);
    oneTimeCheck = true;
}

void FriendAI::notHitted() { changeAnimatorBool("isHit", false); }

void FriendAI::headShotText() {}

void FriendAI::destroyBody() { gameObject().world().destroy(gameObject()); }

} // namespace game
