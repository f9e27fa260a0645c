#pragma once
// An objective or warning point of a mission, reacting when the player
// walks into its trigger volume. What it does is chosen by its own tag:
//
//   "Action"        the tank's guard post: the first one entered switches
//                   the tank's detection and behaviour off and removes
//                   itself, the next one switches them on again and hides
//                   nextDes (all "Action" points share GameConstants.entryCheck)
//   "End", "Finish" the mission's first objective is cleared
//   "Interactable"  reveals objToDestroy entry 0 and removes itself
//   "sno"           removes itself and reveals nextDes
//   "box"           alerts every soldier in objToDestroy, then (when there
//                   were any) brings mission 2's friends in and removes itself
//   "basket"        warns "Go Away!!", and 3 s later throws objToDestroy
//                   (removed 2 s after that) and reveals nextDes
//   "fire"          warns "Go Away from this tank !!", and 5 s later kills
//                   the soldier nextDes and destroys the tank
// "basket" and "fire" warn once.
//
// Scene fields: gpm (the mission controller), Tank (the armed tank with its
// PlayerDetect and EnemyAICrouch), dummy (a stand-by object the warnings
// switch), objToDestroy (objects revealed, alerted or thrown), nextDes (the
// next destination marker, or the soldier the tank warning kills).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class DestinationPoint : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    fl::Ref<fl::GameObject> Tank;
    fl::Ref<fl::GameObject> dummy;
    std::vector<fl::Ref<fl::GameObject>> objToDestroy;
    fl::Ref<fl::GameObject> nextDes;
    bool twoTimeCheck = false; // a warning was given

    void onTriggerEnter(fl::Collider& other) override;

    // Scheduled by the warnings.
    void boom();
    void boom1();

    static void describe(fl::Describe<DestinationPoint>& d);

private:
    void guardPost();
    void alertSoldiers();
    void warn(const char* text);
};

} // namespace game
