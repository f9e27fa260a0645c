#pragma once
// The sniper projectile: a small fast body launched along its forward
// direction. On its first frame it sweeps backwards and looks ahead along
// its line of fire for the slow-motion camera; every physics step it sweeps
// the stretch it has just flown and hands each collider struck (once per
// projectile) to the hit receiver on it. A struck soldier body that moves
// with a rigid body takes 50 from the sweep itself, and its receiver may
// add its own. The projectile is removed LifeTime seconds after its first
// frame, or by the first sweep that meets anything (DestroyWhenHit), or
// else a DestroyerTag collider or the hit-list limit.
//
// The object also carries a Rigidbody, a trigger collider and a renderer.
//
// Level designer fields: ParticleHit (impact effect where a collider
// without a receiver is struck), Damage (10, for ragdoll health), ForceShoot
// (launch speed, m/s, 1500), LifeTime (s, 3), HitForce (push, N, 3000),
// HitCountMax (10), DestroyWhenHit (true), RunningRaylength (m, 40),
// FirstRaylength (m, 20), DetectorLength (m and prediction steps, 2000),
// IgnoreTag (["Player"]), DestroyerTag (["scene"]).
// The gun that fires the round sets Shooter, the root of the player's rig:
// nothing under it is ever struck, reported or counted as a hit, so a round
// that starts inside the player's capsule flies on.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/Prefab.h"

#include <string>
#include <vector>

namespace fl {
class Collider;
class Rigidbody;
struct RaycastHit;
template <class T> class Describe;
} // namespace fl

namespace game {

class ActionPreset;
class AS_BulletHiter;

class AS_Bullet : public fl::Behaviour {
public:
    fl::PrefabRef ParticleHit;
    int Damage = 10;
    float ForceShoot = 1500.0f;
    int LifeTime = 3;
    int HitForce = 3000;
    int HitCountMax = 10;
    bool DestroyWhenHit = true;
    float RunningRaylength = 40.0f;
    float FirstRaylength = 20.0f;
    float DetectorLength = 2000.0f;
    std::vector<std::string> IgnoreTag{"Player"};
    std::vector<std::string> DestroyerTag{"scene"};
    bool hited = false;
    bool firsthited = false;
    bool destroyed = false;
    // The slow-motion camera's preset for this projectile (none without a camera).
    ActionPreset* actionPreset = nullptr;
    fl::Vec3 initialPosition{0, 0, 0};
    fl::Vec3 initialVelocity{0, 0, 0};
    std::vector<fl::Ref<fl::Collider>> hittedList;
    float runningmMagnitude = 0.0f;
    fl::Vec3 latestPosition{0, 0, 0};
    fl::Ref<fl::GameObject> Shooter;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTriggerEnter(fl::Collider& other) override;

    bool RayShoot(bool first);
    void RunningDetectTarget();
    void FirstDetectTarget();
    void PredictionTrajectory();
    bool RayPrediction(const fl::Vec3& lastpos, const fl::Vec3& currentpos);
    bool tagCheck(const std::string& tag) const;
    bool tagDestroyerCheck(const std::string& tag) const;
    bool hitedCheck(fl::Collider& c);
    // Counts this round once among the mission's rounds that struck a soldier.
    void struckSoldier();

    static void describe(fl::Describe<AS_Bullet>& d);

private:
    // A receiver on the hit collider's object whose tag is neither ignored
    // nor the projectile's own; null otherwise.
    AS_BulletHiter* detectable(const fl::RaycastHit& hit) const;
    bool fromShooter(const fl::Collider& c) const;
    void spawnImpact(const fl::PrefabRef& effect, const fl::RaycastHit& hit);
    void remove();
    fl::Ref<fl::Rigidbody> body_;
    // Where the last running sweep ended: the next one reaches back at least
    // to here, so a physics step in a frame that measured no flight (frames
    // and physics steps do not keep step) leaves no unswept gap.
    fl::Vec3 lastSweepEnd_{0, 0, 0};
    bool struckSoldier_ = false;
};

} // namespace game
