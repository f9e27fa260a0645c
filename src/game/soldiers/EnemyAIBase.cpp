/*
 * Carries a soldier from alert through hits to death and removal, for the kinds that derive from
 * it. A kind calls watchThePlayer() at the start of its update; Damage() raises the alert flags,
 * which the next watchThePlayer() turns into a sighting and an alarm. Deaths are finished by
 * delayed calls, and KindRules decides which parts they switch off. GameConstants::isHeadshot is
 * shared by all soldiers: it must be set before Damage() to choose the head-shot kill, which
 * clears it again.
 */
#include "game/soldiers/EnemyAIBase.h"

#include "game/mission/GamePlayManager.h"
#include "game/mission/MissionStats.h"
#include "game/soldiers/ColliderDetection.h"
#include "game/soldiers/FellowAlarm.h"
#include "game/soldiers/HeadShotLabel.h"
#include "game/soldiers/SoldierBody.h"
#include "game/state/GameConstants.h"
#include "game/weapons/MuzzleFire.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/spline/SplineMover.h"
#include "platform/ui/Slider.h"

namespace game {
namespace {

// Delays in seconds of game time.
constexpr float kHitPoseSeconds = 0.5f;
constexpr float kLabelOutSeconds = 1.0f;
constexpr float kLabelAgainSeconds = 2.0f;
// Longer than both label delays, so after a head-shot kill the label calls at 1 s and 2 s fall due
// before the soldier's object goes inactive at 2.2 s.
constexpr float kRemovalSeconds = 2.2f;

// A sound left unset stays silent, so a kill still runs through all its steps.
void play(const fl::Ref<fl::AudioSource>& sound) {
    if (fl::AudioSource* s = sound.get()) s->play();
}

} // namespace

// In the standing soldier's order; the other kinds place their own fields
// among these.
void EnemyAIBase::describe(fl::Describe<EnemyAIBase>& d) {
    // The strings notHitted, headShotText, destroyBody and tweenRescale are also the names passed
    // to invoke() below, so the two spellings must stay the same.
    d.field("gpm", &EnemyAIBase::gpm)
     .field("currentHealth", &EnemyAIBase::currentHealth)
     .field("target", &EnemyAIBase::target)
     .field("muzzleFire", &EnemyAIBase::muzzleFire)
     .field("rifle", &EnemyAIBase::rifle)
     .field("enemyFellow", &EnemyAIBase::enemyFellow)
     .field("distance", &EnemyAIBase::distance)
     .field("playerDetected", &EnemyAIBase::playerDetected)
     .field("isDead", &EnemyAIBase::isDead)
     .field("enemyHealthbar", &EnemyAIBase::enemyHealthbar)
     .field("alertCheck", &EnemyAIBase::alertCheck)
     .field("solider", &EnemyAIBase::solider)
     .field("animNumer", &EnemyAIBase::animNumer)
     .field("oneTimeCheck", &EnemyAIBase::oneTimeCheck)
     .field("fellowDetected", &EnemyAIBase::fellowDetected)
     .field("zombieHitSound", &EnemyAIBase::zombieHitSound)
     .field("zombieAttackSound", &EnemyAIBase::zombieAttackSound)
     .field("zombieDeathSound", &EnemyAIBase::zombieDeathSound)
     .field("walk", &EnemyAIBase::walk)
     .field("run", &EnemyAIBase::run)
     .field("shooting", &EnemyAIBase::shooting)
     .op("Damage", &EnemyAIBase::Damage)
     .op("changeAnimatorBool", &EnemyAIBase::changeAnimatorBool)
     .op("notHitted", &EnemyAIBase::notHitted)
     .op("headShotText", &EnemyAIBase::headShotText)
     .op("destroyBody", &EnemyAIBase::destroyBody)
     .op("tweenScale", &EnemyAIBase::tweenScale)
     .op("tweenRescale", &EnemyAIBase::tweenRescale);
}

void EnemyAIBase::holdRifle(const fl::Ref<fl::Transform>& pose) {
    if (!rifle || !pose) {
        warnMissing(missingRifleWarned_, rifle ? "run or shooting pose" : "rifle", "his rifle keeps its pose");
        return;
    }
    soldier::copyPose(rifle, pose);
}

void EnemyAIBase::setFiring(bool firing) {
    if (MuzzleFire* fire = muzzleFire.get()) {
        fire->shouldShow = firing;
        return;
    }
    // Without a weapon he cannot fire; the rest of what he does goes on.
    warnMissing(missingMuzzleWarned_, "muzzleFire", "he cannot fire");
}

void EnemyAIBase::warnMissing(bool& warned, const char* field, const char* consequence) {
    // holdRifle() and setFiring() can run at every step, so the caller keeps the flag and the log
    // gets one line instead of one per step.
    if (warned) return;
    warned = true;
    fl::log::warning(gameObject().path(), ": ", typeName(), " has no ", field, "; ", consequence);
}

bool EnemyAIBase::watchThePlayer() {
    // An alert is taken in once and cleared, so later steps do not force the rifle back to the run
    // pose; playerDetected and fellowDetected stay set.
    if (alertCheck) {
        playerDetected = true;
        holdRifle(run);
        alertCheck = false;
        fellowDetected = true;
    }
    // The alarm arms and alerts every fellow for good (nothing stands a
    // soldier down again), so it sounds once, at the first step he knows.
    if (fellowDetected && !alarmSounded_) {
        soundFellowAlarm(enemyFellow);
        alarmSounded_ = true;
    }
    target = gpm->currentPlayer;
    // The dead case comes after the alarm, so a soldier killed by the first hit he takes still
    // alerts his fellows at his next step.
    if (isDead) {
        setFiring(false);
        soldier::disable(detection_.get());
        return false;
    }
    distance = glm::distance(transform().position(), target->transform().position());
    return playerDetected;
}

void EnemyAIBase::changeAnimatorBool(std::string boolName, bool state) {
    if (fl::Animator* animator = animator_.get()) animator->setBool(std::move(boolName), state);
}

void EnemyAIBase::Damage(int damageAmount) {
    beginHit();
    alertCheck = true;
    fellowDetected = true;
    setFiring(false);
    soldier::playOncePerFrame(zombieHitSound, hitHeardFrame_);
    target = gpm->currentPlayer;

    currentHealth -= damageAmount;
    soldier::showHealth(enemyHealthbar, currentHealth);
    if (!GameConstants::isHeadshot) {
        if (rules_.logsHits) fl::log::info("isHit");
        changeAnimatorBool("isHit", true);
    }
    // A head shot shows no hit pose, but the firing halted above still has to come back for a
    // survivor, so by default notHitted is scheduled for it too.
    if (!GameConstants::isHeadshot || rules_.hitPoseAfterHeadShots) invoke("notHitted", kHitPoseSeconds);
    // One point left counts as dead: from 100, three hits of 33 leave 67, 34 and 1, and the third
    // one kills.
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

void EnemyAIBase::headShotKill() {
    MissionStats::headShots += 1;
    soldier::hideMarker(gameObject());
    gpm->headshotText->setActive(true);
    tweenScale();
    play(gpm->headShotSound);
    setFiring(false);
    changeAnimatorBool("isHeadshot", true);
    soldier::showHealthBar(enemyHealthbar, false);
    switchOff(rules_.partsOffAtHeadShot);
    soldier::setKinematic(gameObject(), true);
    // Counted before writeKillCounter() below, so the HUD includes this kill.
    GameConstants::enemyDeadCount += 1;
    isDead = true;
    // tweenScale() has already scheduled a tween-out at 1 s; this one repeats it at 2 s with the
    // same variant.
    invoke("headShotText", kLabelAgainSeconds);
    invoke("destroyBody", kRemovalSeconds);
    GameConstants::isHeadshot = false;
    play(zombieDeathSound);
    soldier::writeKillCounter(*gpm);
    fl::log::info("EnemyDeath", GameConstants::enemyDeadCount);
    // From here on further hits still lower the health but return before a second kill.
    oneTimeCheck = true;
}

// The kill without a label: the animator gets "isDead" in place of "isHeadshot", and
// MissionStats::headShots is left alone.
void EnemyAIBase::bodyKill() {
    setFiring(false);
    soldier::hideMarker(gameObject());
    changeAnimatorBool("isDead", true);
    soldier::showHealthBar(enemyHealthbar, false);
    switchOff(rules_.partsOffAtBodyKill);
    soldier::setKinematic(gameObject(), true);
    soldier::countKill();
    isDead = true;
    invoke("destroyBody", kRemovalSeconds);
    play(zombieDeathSound);
    oneTimeCheck = true;
    soldier::writeKillCounter(*gpm);
}

// Works through the list front to back. There is no default case, so a new Part needs its own case
// here, or listing it would switch nothing off.
void EnemyAIBase::switchOff(std::span<const Part> parts) {
    for (Part part : parts) {
        switch (part) {
        case Part::Head: soldier::disableHead(gameObject()); break;
        case Part::OwnSphere: soldier::disableOwnSphere(gameObject()); break;
        case Part::Box: soldier::disableBox(gameObject()); break;
        case Part::Patrol: soldier::disable(getComponent<fl::SplineMover>()); break;
        case Part::Agent: soldier::disableAgent(gameObject()); break;
        }
    }
}

void EnemyAIBase::notHitted() {
    changeAnimatorBool("isHit", false);
    // The hit pose ending resumes fire only for the living: a soldier who
    // died within the last half second must never fire again.
    if (rules_.notHittedResumesFire && !isDead) setFiring(true);
}

void EnemyAIBase::headShotText() { tweenRescale(); }

// Nothing is deleted, despite the name: the object is only made inactive.
void EnemyAIBase::destroyBody() { gameObject().setActive(false); }

// The drawn variant is kept in animNumer because tweenRescale() runs later and must close the
// label with the variant that opened it.
void EnemyAIBase::tweenScale() {
    animNumer = headshot::drawVariant();
    headshot::tweenIn(*gpm->headshotText, animNumer);
    invoke("tweenRescale", kLabelOutSeconds);
}

void EnemyAIBase::tweenRescale() { headshot::tweenOut(*gpm->headshotText, animNumer); }

} // namespace game
