#pragma once
// A standing enemy soldier. It patrols its spline path until it learns of
// the player (its detection volume, a fellow's alarm, an objective trigger
// or a hit), then, every physics step, runs at the player on the
// navigation mesh, stops at `solider` metres and fires through its
// MuzzleFire, and passes the alarm to `enemyFellow` one hop per step for
// the rest of its life. A hit that leaves it at 1 or below kills it once:
// a head-shot kill (label, sound) when GameConstants.isHeadshot is set, a
// body kill otherwise; either counts one kill, rewrites the HUD counter and
// switches the object off 2.2 s later.
//
// The object also carries: Animator (parameters "playerDetected",
// "isClose", "isHit", "isDead", "isHeadshot"), NavMeshAgent, SplineMover
// (the patrol), MinimapMarker, Rigidbody, BoxCollider (body), a trigger
// SphereCollider with ColliderDetection, and the tag "Enemy".
//
// Level designer fields: currentHealth (100), muzzleFire, rifle,
// enemyFellow (objects with ColliderDetection), enemyHealthbar (slider),
// solider (engagement range, m, 10), zombieHitSound, zombieAttackSound
// (never played), zombieDeathSound, walk (never read), run and shooting
// (rifle poses while running and firing).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace fl {
class Animator;
class AudioSource;
class NavMeshAgent;
class Rigidbody;
class Slider;
class SplineMover;
template <class T> class Describe;
} // namespace fl

namespace game {

class ColliderDetection;
class GamePlayManager;
class MuzzleFire;

class EnemyAI : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    int currentHealth = 100;
    fl::Ref<fl::GameObject> target;
    fl::Ref<MuzzleFire> muzzleFire;
    fl::Ref<fl::GameObject> rifle;
    std::vector<fl::Ref<fl::GameObject>> enemyFellow;
    float distance = 0.0f;
    bool playerDetected = false;
    bool isDead = false;
    fl::Ref<fl::Slider> enemyHealthbar;
    bool alertCheck = false;
    float solider = 10.0f;

private:
    int animNumer = 1;
    bool oneTimeCheck = false;
    bool fellowDetected = false;

public:
    fl::Ref<fl::AudioSource> zombieHitSound;
    fl::Ref<fl::AudioSource> zombieAttackSound;
    fl::Ref<fl::AudioSource> zombieDeathSound;
    fl::Ref<fl::Transform> walk;
    fl::Ref<fl::Transform> run;
    fl::Ref<fl::Transform> shooting;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    void Damage(int damageAmount);
    void changeAnimatorBool(std::string boolName, bool state);
    // Scheduled by name.
    void notHitted();
    void headShotText();
    void destroyBody();
    void tweenScale();
    void tweenRescale();

    int animationNumber() const { return animNumer; }
    bool deathProcessed() const { return oneTimeCheck; }
    bool alertsFellows() const { return fellowDetected; }

    static void describe(fl::Describe<EnemyAI>& d);

private:
    void alertFellows();
    void headShotKill();
    void bodyKill();

    fl::Ref<fl::NavMeshAgent> agent_;
    fl::Ref<fl::SplineMover> patrol_;
    fl::Ref<fl::Rigidbody> body_;
    fl::Ref<fl::Animator> animator_;
    fl::Ref<ColliderDetection> detection_;
};

} // namespace game
