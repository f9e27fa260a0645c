#pragma once
// The detection volume of an enemy soldier, on the soldier's own object
// (whose tag names its kind: "Enemy", "EnemyCrouch", "EnemyPosChanger").
// When the collider tagged "Player" enters the object's trigger sphere it
// alerts the soldier and switches the sphere off for good. Alerted
// fellows call fellowEnemyCalled() every update, which alerts this soldier
// too; that keeps working after detection and after death, since it is a
// call and not a contact. On an object of any other tag it does nothing.
//
// Level designer fields: gpm (never read), fellowEnemies (armed, false).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class ColliderDetection : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    bool fellowEnemies = false;

    void onTriggerEnter(fl::Collider& other) override;
    void fellowEnemyCalled();

    static void describe(fl::Describe<ColliderDetection>& d);
};

} // namespace game
