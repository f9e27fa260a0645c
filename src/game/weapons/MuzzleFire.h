#pragma once
// An enemy weapon's side of the fire fight. From the soldier's first frame
// the muzzle cycles shown / hidden every `interval` seconds of game time;
// while the soldier wants to fire (shouldShow) the shown phase flashes and,
// at most every fireRate seconds, shoots: sound, a fly-by 0.2 s later, a ray
// along fpsCam that takes `amount` from the player's health when it meets
// the collider tagged "Player" (flashing the damage overlay, and calling the
// controller's death at 1 or below) and pushes any rigid body it meets.
//
// Scene fields: interval (s, 0.5), shouldShow, muzzleFire (flash object),
// fireRate (s, 0.25), weaponRange (m, 50), hitForce (N, 100), fpsCam (aim
// origin and direction), shotDuration (s, 0.07), bulletFly (sound),
// amount (health per hit, 10). The shot sound and the line are the
// object's own AudioSource and LineRenderer.
//
// The cycle belongs to a weapon that is out in the world: a phase that
// finds its object switched off (a dead soldier's body removed) schedules
// no further phase, so nothing fires from a body that is gone. Switched on
// again, the weapon starts a fresh cycle.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fl {
class AudioSource;
class LineRenderer;
template <class T> class Describe;
} // namespace fl

namespace game {

class GamePlayManager;

class MuzzleFire : public fl::Behaviour {
public:
    float interval = 0.5f;
    bool shouldShow = false;
    fl::Ref<GamePlayManager> gpm;
    fl::Ref<fl::GameObject> muzzleFire;
    float fireRate = 0.25f;
    float weaponRange = 50.0f;
    float hitForce = 100.0f;
    fl::Ref<fl::GameObject> fpsCam;
    float shotDuration = 0.07f;
    fl::Ref<fl::AudioSource> gunAudio;
    fl::Ref<fl::LineRenderer> laserLine;
    fl::Ref<fl::AudioSource> bulletFly;
    float nextFire = 0.0f;
    float amount = 10.0f;

    void start() override;
    void onEnable() override;

    void showMuzzleFire();
    void hideMuzzleFire();
    fl::Routine ShotEffect();

    static void describe(fl::Describe<MuzzleFire>& d);

private:
    void shoot();
    // False, and the cycle marked ended, once the object is switched off.
    bool stillCycling();
    bool cycleEnded_ = false;
};

} // namespace game
