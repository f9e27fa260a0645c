/*
 * Turns a request to fire into one round, held back by the firing rate. TryFire asks ready, books
 * the time of the next shot, works out the aim, makes the projectile and tells it its source, then
 * shows the flash and plays the sound. The flash goes out later through a delayed call to
 * HideMuzzleFlash by name.
 */
#include "platform/fpkit/FPPlayerShooter.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/fpkit/FPProjectile.h"
#include "platform/reflect/Registry.h"

namespace fl {
namespace {
constexpr float kMuzzleFlashSeconds = 0.05f;
} // namespace

void FPPlayerShooter::describe(Describe<FPPlayerShooter>& d) {
    d.field("ProjectilePrefab", &FPPlayerShooter::ProjectilePrefab)
     .field("ProjectileSpawnPoint", &FPPlayerShooter::ProjectileSpawnPoint)
     .field("ProjectileFiringRate", &FPPlayerShooter::ProjectileFiringRate)
     .field("ProjectileSpread", &FPPlayerShooter::ProjectileSpread)
     .field("MuzzleFlash", &FPPlayerShooter::MuzzleFlash)
     .field("SoundFire", &FPPlayerShooter::SoundFire)
     .field("FirePosition", &FPPlayerShooter::FirePosition)
     .field("ShotsFired", &FPPlayerShooter::ShotsFired)
     .op("HideMuzzleFlash", &FPPlayerShooter::HideMuzzleFlash);
}

void FPPlayerShooter::awake() {
    FirePosition = transform().position();
    if (GameObject* flash = MuzzleFlash.get()) flash->setActive(false);
}

// The small tolerance accepts a clock that rounding left a hair short of nextFire_, which would
// otherwise cost a whole frame.
bool FPPlayerShooter::ready() const { return Time::time() + Clock::kEpsilon >= nextFire_; }

bool FPPlayerShooter::TryFire(const Vec3& aimPoint, Transform* source) {
    if (!ready()) return false;
    // Counted from now, so a long frame saves up no extra shots: with a rate of 0.3, a shot at 1.0
    // allows the next at 1.3.
    nextFire_ = Time::time() + ProjectileFiringRate;
    Vec3 direction = aimPoint - FirePosition;
    // An aim point on top of the fire position gives no direction to normalise. The negated test
    // also catches a NaN length, which a plain "less than" would let through.
    if (!(glm::length(direction) > 1e-4f)) direction = transform().forward();
    Quat aim = math::lookRotation(glm::normalize(direction));
    if (ProjectileSpread > 0.0f)
        aim = aim * math::fromEuler({Random::Range(-ProjectileSpread, ProjectileSpread),
                                     Random::Range(-ProjectileSpread, ProjectileSpread), 0.0f});
    ++ShotsFired;
    if (!ProjectilePrefab.empty())
        if (GameObject* round = instantiate(ProjectilePrefab, FirePosition, aim))
            for (const auto& c : round->components())
                if (auto* projectile = dynamic_cast<FPProjectile*>(c.get())) projectile->SetSource(source);
    if (GameObject* flash = MuzzleFlash.get()) {
        flash->setActive(true);
        invoke("HideMuzzleFlash", kMuzzleFlashSeconds);
    }
    if (SoundFire)
        if (auto* audio = getComponent<AudioSource>()) audio->playOneShot(SoundFire);
    return true;
}

void FPPlayerShooter::HideMuzzleFlash() {
    if (GameObject* flash = MuzzleFlash.get()) flash->setActive(false);
}

} // namespace fl
