#pragma once
// Gives a mission its own player rig. On the mission's root object: when
// the level loader switches the mission on, the mission controller's
// player (the rig the loader then places at the mission's start) and the
// body the soldiers aim at become this rig, the scene's usual rig is
// switched off, and the rig and its on-screen controls are switched on.
//
// Level designer fields:
//   rig       the mission's player rig (a root object of the scene, off)
//   controls  its on-screen controls under the HUD (off), or none
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class PlayerRigSwitch : public fl::Behaviour {
public:
    fl::Ref<fl::GameObject> rig;
    fl::Ref<fl::GameObject> controls;

    void awake() override;

    static void describe(fl::Describe<PlayerRigSwitch>& d);
};

} // namespace game
