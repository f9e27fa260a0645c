#pragma once
// A crouching enemy soldier behind cover. Once alerted it faces the player
// every frame and, while the player is within `solider` metres, rises and
// fires for 5 s, then ducks without firing for 4 s, and again; it neither
// patrols nor runs. Alerts, fellow alarm, hits, the two kinds of death,
// the kill count and the removal 2.2 s after death are those of EnemyAI.
// Driven every frame; a disabled component still takes Damage.
//
// The object carries: Animator, MinimapMarker, Rigidbody, BoxCollider, a
// trigger SphereCollider with ColliderDetection, and the tag "EnemyCrouch".
//
// Level designer fields: as EnemyAI (currentHealth 100, solider 10 m,
// muzzleFire, rifle, enemyFellow, enemyHealthbar, the three sounds, walk,
// run, shooting).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace fl {
class Animator;
class AudioSource;
class Slider;
template <class T> class Describe;
} // namespace fl

namespace game {

class ColliderDetection;
class GamePlayManager;
class MuzzleFire;

class EnemyAICrouch : public fl::Behaviour {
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
    bool enemyShootTimeCheck = false;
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

    static void describe(fl::Describe<EnemyAICrouch>& d);

private:
    void headShotKill();
    void bodyKill();

    fl::Ref<fl::Animator> animator_;
    fl::Ref<ColliderDetection> detection_;
};

} // namespace game
