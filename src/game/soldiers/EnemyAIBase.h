#pragma once
// What the three enemy kinds (EnemyAI, EnemyAICrouch, EnemyAIPOSChanger)
// have in common: the fields a level designer sets on a soldier, the start
// of every update (alert intake, the alarm to fellows, the dead case), a
// hit, the two deaths, the head-shot label and the removal.
//
// The kinds differ in how they move and in a few steps of a hit and of a
// death; each says so in its KindRules (and beginHit), so the order of
// what a death switches off stays the kind's own.
#include "game/soldiers/SoldierBody.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <span>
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

class EnemyAIBase : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    fl::Ref<fl::GameObject> target;
    fl::Ref<MuzzleFire> muzzleFire;
    fl::Ref<fl::GameObject> rifle;
    fl::Ref<fl::Transform> run;
    fl::Ref<fl::Transform> shooting;
    fl::Ref<fl::Transform> walk;
    std::vector<fl::Ref<fl::GameObject>> enemyFellow;
    float distance = 0.0f;
    float solider = 10.0f;
    bool playerDetected = false;
    bool isDead = false;
    bool alertCheck = false;
    int currentHealth = 100;
    fl::Ref<fl::Slider> enemyHealthbar;
    fl::Ref<fl::AudioSource> zombieHitSound;
    fl::Ref<fl::AudioSource> zombieAttackSound;
    fl::Ref<fl::AudioSource> zombieDeathSound;

    // What every kind lists; each kind inherits it.
    static void describe(fl::Describe<EnemyAIBase>& d);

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

    // What a death may switch off on the soldier's object. Head is the
    // first sphere collider below the object (his own sphere is his
    // detection volume).
    enum class Part : std::uint8_t { Head, OwnSphere, Box, Patrol, Agent };

protected:
    // Private to the soldier, though each kind's description names them.
    bool fellowDetected = false;
    bool alarmSounded_ = false; // his fellows have heard of it
    int animNumer = 1;
    bool oneTimeCheck = false;
    fl::Ref<fl::Animator> animator_;
    fl::Ref<ColliderDetection> detection_;

    // How a kind's hits and deaths differ from the standing soldier's.
    struct KindRules {
        bool logsHits = false;             // writes "isHit" before showing the hit pose
        bool hitPoseAfterHeadShots = true; // notHitted is scheduled on head-shot hits too
        bool notHittedResumesFire = true;  // notHitted switches the muzzle flash back on
        std::span<const Part> partsOffAtHeadShot; // what each death switches off, in the kind's order
        std::span<const Part> partsOffAtBodyKill;
    };

    explicit EnemyAIBase(KindRules rules) : rules_(rules) {}

    // The start of every update (or physics step): an alert becomes a
    // sighting with the rifle in the `run` pose, the alarm goes on to the
    // fellows, `target` comes from the mission controller, a dead soldier
    // stops firing and listening, and `distance` is measured. True when
    // the soldier goes on: alive and aware of the player.
    bool watchThePlayer();
    // Puts the rifle in `pose` (soldier::copyPose). Without a rifle or
    // pose nothing moves (one warning).
    void holdRifle(const fl::Ref<fl::Transform>& pose);
    // Whether the soldier's muzzle fire shoots (MuzzleFire.shouldShow).
    // Without muzzleFire he cannot fire (one warning); hits and deaths
    // still run.
    void setFiring(bool firing);
    // The animator's "playerDetected" and "isClose", which show the chase.
    void showDetected(bool state) { changeAnimatorBool("playerDetected", state); }
    void showClose(bool state) { changeAnimatorBool("isClose", state); }

    // The first step of a hit (EnemyAI stops its patrol, the position
    // changer raises its rifle).
    virtual void beginHit() {}

private:
    void headShotKill();
    void bodyKill();
    void switchOff(std::span<const Part> parts);
    // One warning per missing optional reference in the soldier's life.
    void warnMissing(bool& warned, const char* field, const char* consequence);
    bool missingMuzzleWarned_ = false;
    bool missingRifleWarned_ = false;
    std::uint64_t hitHeardFrame_ = ~std::uint64_t{0}; // the frame his hit sound last started

    KindRules rules_;
};

} // namespace game
