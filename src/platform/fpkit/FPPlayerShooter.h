#pragma once
// Fires a weapon: makes one projectile from its template at the fire
// position, aimed at a point, and tells it who fired. The body animator
// keeps FirePosition at the projectile spawn point's world position every
// frame; without one it is the shooter's own position.
//
// Level designer fields:
//   ProjectilePrefab      template of one round (carries an FPProjectile)
//   ProjectileSpawnPoint  muzzle object (optional)
//   ProjectileFiringRate  s between rounds
//   ProjectileSpread      degrees of random scatter round the aim
//   MuzzleFlash           object shown for a moment at each shot (optional)
#include "platform/audio/AudioClipField.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Prefab.h"

namespace fl {

template <class T> class Describe;

class FPPlayerShooter : public Behaviour {
public:
    PrefabRef ProjectilePrefab;
    Ref<GameObject> ProjectileSpawnPoint;
    float ProjectileFiringRate = 0.3f;
    float ProjectileSpread = 0.0f;
    Ref<GameObject> MuzzleFlash;
    AudioClipRef SoundFire;
    Vec3 FirePosition{0, 0, 0};
    int ShotsFired = 0;

    void awake() override;
    // True when a round was made: the firing rate allows one now.
    bool TryFire(const Vec3& aimPoint, Transform* source);
    bool ready() const;

    void HideMuzzleFlash();

    static void describe(Describe<FPPlayerShooter>& d);

private:
    double nextFire_ = 0.0;
};

} // namespace fl
