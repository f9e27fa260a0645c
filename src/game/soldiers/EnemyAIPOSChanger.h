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
#include "game/soldiers/EnemyAIBase.h"

namespace fl {
class NavMeshAgent;
template <class T> class Describe;
} // namespace fl

namespace game {

class EnemyAIPOSChanger : public EnemyAIBase {
public:
    fl::Ref<fl::GameObject> des1;
    fl::Ref<fl::GameObject> des2;
    fl::Ref<fl::GameObject> des3;
    fl::Ref<fl::GameObject> hide;
    int counter = 0;

    EnemyAIPOSChanger();

    void awake() override;
    void start() override;
    void update() override;

    // Scheduled by name.
    void changeState();
    void changeStateToCrouch();
    void detectedOutofRange();

    static void describe(fl::Describe<EnemyAIPOSChanger>& d);

private:
    void beginHit() override;

    bool enemyShootTimeCheck = false;
    bool lookAtPlayer = false;
    bool detectedOnHit = false;

    fl::Ref<fl::NavMeshAgent> agent_;
};

} // namespace game
