#pragma once
// A position-changing enemy soldier. Once alerted, with the player within
// `solider` metres (20), it fires for 4 s where it stands, then runs for up
// to 2.3 s to the next of its three cover points (des1, des2, des3, des1,
// ...) and fires again from wherever it got to. The first time it finds
// the player out of range it falls back to `hide` and, 2.3 s later, waits
// there aiming without firing; that happens once. Alerts, fellow alarm,
// hits, the two kinds of death, the kill count and the removal 2.2 s after
// death are those of EnemyAI. Driven every frame.
//
// The object carries: Animator, NavMeshAgent, MinimapMarker, Rigidbody,
// BoxCollider, a trigger SphereCollider with ColliderDetection, and the
// tag "EnemyPosChanger".
//
// Level designer fields: currentHealth (100), muzzleFire, rifle, des1,
// des2, des3 (cover points on the navigation mesh), hide (hiding point),
// counter (next cover point, 0), enemyFellow, enemyHealthbar, solider
// (m, 20), the three sounds, walk, run, shooting.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace fl {
class Animator;
class AudioSource;
class NavMeshAgent;
class Slider;
template <class T> class Describe;
} // namespace fl

namespace game {

class ColliderDetection;
class GamePlayManager;
class MuzzleFire;

class EnemyAIPOSChanger : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    int currentHealth = 100;
    fl::Ref<fl::GameObject> target;
    fl::Ref<MuzzleFire> muzzleFire;
    fl::Ref<fl::GameObject> rifle;
    fl::Ref<fl::GameObject> des1;
    fl::Ref<fl::GameObject> des2;
    fl::Ref<fl::GameObject> des3;
    fl::Ref<fl::GameObject> hide;
    int counter = 0;
    std::vector<fl::Ref<fl::GameObject>> enemyFellow;
    float distance = 0.0f;
    bool playerDetected = false;
    bool isDead = false;
    bool alertCheck = false;
    fl::Ref<fl::Slider> enemyHealthbar;
    float solider = 20.0f;

private:
    int animNumer = 1;
    bool oneTimeCheck = false;
    bool enemyShootTimeCheck = false;
    bool lookAtPlayer = false;
    bool fellowDetected = false;
    bool detectedOnHit = false;

public:
    fl::Ref<fl::AudioSource> zombieHitSound;
    fl::Ref<fl::AudioSource> zombieAttackSound;
    fl::Ref<fl::AudioSource> zombieDeathSound;
    fl::Ref<fl::Transform> walk;
    fl::Ref<fl::Transform> run;
    fl::Ref<fl::Transform> shooting;

    void awake() override;
    void start() override;
    void update() override;

    void Damage(int damageAmount);
    void changeAnimatorBool(std::string boolName, bool state);
    // Scheduled by name.
    void notHitted();
    void headShotText();
    void destroyBody();
    void tweenScale();
    void tweenRescale();
    void changeState();
    void changeStateToCrouch();
    void detectedOutofRange();

    static void describe(fl::Describe<EnemyAIPOSChanger>& d);

private:
    void headShotKill();
    void bodyKill();

    fl::Ref<fl::NavMeshAgent> agent_;
    fl::Ref<fl::Animator> animator_;
    fl::Ref<ColliderDetection> detection_;
};

} // namespace game
