/*
 * Runs an enemy weapon's fire cycle as two methods that schedule each other, showMuzzleFire and
 * hideMuzzleFire. Each phase first asks stillCycling, which ends the chain once the object is off;
 * onEnable starts it again. A shown phase may call shoot, which starts ShotEffect for the sounds
 * and casts the ray that hurts the player.
 */
#include "game/weapons/MuzzleFire.h"

#include "game/mission/BloodSplash.h"
#include "game/mission/GamePlayManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Slider.h"

namespace game {

void MuzzleFire::describe(fl::Describe<MuzzleFire>& d) {
    d.field("interval", &MuzzleFire::interval)
     .field("shouldShow", &MuzzleFire::shouldShow)
     .field("gpm", &MuzzleFire::gpm)
     .field("muzzleFire", &MuzzleFire::muzzleFire)
     .field("fireRate", &MuzzleFire::fireRate)
     .field("weaponRange", &MuzzleFire::weaponRange)
     .field("hitForce", &MuzzleFire::hitForce)
     .field("fpsCam", &MuzzleFire::fpsCam)
     .field("shotDuration", &MuzzleFire::shotDuration)
     .field("gunAudio", &MuzzleFire::gunAudio)
     .field("laserLine", &MuzzleFire::laserLine)
     .field("bulletFly", &MuzzleFire::bulletFly)
     .field("nextFire", &MuzzleFire::nextFire)
     .field("amount", &MuzzleFire::amount)
     .op("showMuzzleFire", &MuzzleFire::showMuzzleFire)
     .op("hideMuzzleFire", &MuzzleFire::hideMuzzleFire)
     .op("ShotEffect", &MuzzleFire::ShotEffect);
}

void MuzzleFire::start() {
    // The first shown phase begins before the controller is known: a shot
    // in it hurts no one.
    showMuzzleFire();
    gpm.reset(GamePlayManager::inScene(gameObject().world()));
    laserLine.reset(getComponent<fl::LineRenderer>());
    gunAudio.reset(getComponent<fl::AudioSource>());
}

void MuzzleFire::onEnable() {
    // Does nothing on the first enable, since start opens the cycle, nor when the object comes
    // back before a pending phase noticed it was off: that phase carries on, and a second chain
    // would run beside it.
    if (!cycleEnded_) return;
    cycleEnded_ = false;
    showMuzzleFire();
}

bool MuzzleFire::stillCycling() {
    // Delayed calls outlive their object's active state (scenes rely on
    // that elsewhere), so the cycle checks for itself.
    if (gameObject().activeInHierarchy()) return true;
    cycleEnded_ = true;
    if (fl::GameObject* flash = muzzleFire.get()) flash->setActive(false);
    return false;
}

void MuzzleFire::showMuzzleFire() {
    if (!stillCycling()) return;
    if (shouldShow) {
        muzzleFire->setActive(true);
        const auto now = static_cast<float>(fl::Time::time());
        // A shown phase that comes too early flashes without a shot. With interval 0.5 and
        // fireRate 1.5, a shot at 10 s sets nextFire to 11.5, so the phase at 11 s holds fire and
        // the one at 12 s shoots.
        if (now > nextFire) {
            nextFire = now + fireRate;
            shoot();
        }
    }
    // Scheduled even while shouldShow is false, so the cycle keeps running and picks up a later
    // change.
    invoke("hideMuzzleFire", interval);
}

void MuzzleFire::shoot() {
    startRoutine(ShotEffect());
    const fl::Transform& aim = fpsCam->transform();
    fl::RaycastHit hit;
    if (!fl::Physics::raycast(aim.position(), aim.forward(), weaponRange, hit)) return;
    if (hit.transform && hit.transform->gameObject().compareTag("Player")) {
        if (GamePlayManager* controller = gpm.get()) {
            fl::Slider& health = *controller->healthBar;
            health.setValue(health.value() - amount);
            controller->BS->start_fading();
            // From 21 with an amount of 10, the first hit leaves 11 and the second 1, which
            // already counts as death.
            if (health.value() <= 1.0f) controller->death();
        }
    }
    // The normal points out of the surface, so its negative pushes the body inward.
    if (hit.rigidbody) hit.rigidbody->addForce(-hit.normal * hitForce);
}

void MuzzleFire::hideMuzzleFire() {
    if (!stillCycling()) return;
    muzzleFire->setActive(false);
    invoke("showMuzzleFire", interval);
}

fl::Routine MuzzleFire::ShotEffect() {
    if (fl::AudioSource* shot = gunAudio.get()) shot->play();
    if (fl::AudioSource* fly = bulletFly.get()) fly->playDelayed(0.2f);
    co_await fl::seconds(shotDuration);
    if (fl::LineRenderer* line = laserLine.get()) line->setEnabled(false);
}

} // namespace game
