#pragma once
// Colours the handgun's aim marker: red while the aim rests on a soldier
// (body or head), green on anything else; it keeps its colour when the ray
// meets nothing.
//
// Scene fields: gpm (its pistolAim image and sprites), fpsCam (aim origin
// and direction), weaponRange (m, 50).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class RaycastAim : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    fl::Ref<fl::GameObject> fpsCam;
    float weaponRange = 50.0f;

    void update() override;

    // Whether a tag names a soldier's body or head.
    static bool isSoldierTag(const std::string& tag);

    static void describe(fl::Describe<RaycastAim>& d);
};

} // namespace game
