#pragma once
// A second detection volume that stays armed: on the soldier's object or on
// a child of it that carries the soldier's tag and a trigger collider.
// Every entry of the collider tagged "Player" alerts the soldier of that
// kind on this object or, failing that, on its nearest ancestor (which
// then passes the alarm to its fellows as usual). Objective triggers switch
// it on and off.
//
// Level designer fields: fellowEnemies (armed, false). gpm is looked up on
// the first frame and not used further.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class PlayerDetect : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    bool fellowEnemies = false;

    void start() override;
    void onTriggerEnter(fl::Collider& other) override;
    void fellowEnemyCalled();

    static void describe(fl::Describe<PlayerDetect>& d);
};

} // namespace game
