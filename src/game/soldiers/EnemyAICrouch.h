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
#include "game/soldiers/EnemyAIBase.h"

namespace fl {
template <class T> class Describe;
} // namespace fl

namespace game {

class EnemyAICrouch : public EnemyAIBase {
public:
    EnemyAICrouch();

    void awake() override;
    void start() override;
    void update() override;

    // Scheduled by name.
    void changeState();
    void changeStateToCrouch();

    static void describe(fl::Describe<EnemyAICrouch>& d);

private:
    bool enemyShootTimeCheck = false;
};

} // namespace game
