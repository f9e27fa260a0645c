#pragma once
// A hazard that ends the mission when the player runs into it. Its own tag
// says which kind:
//
//   "obstacle"  the player is held where he is, the hazard blinks in its
//               warning material (0.5 s on, 0.5 s off, for as long as it
//               exists), an animated hazard stops moving, and the mission
//               fails 3 s later
//   "water"     the HUD goes at once and the mission fails 1 s later
//
// Every entry schedules its own failure; the mission controller ends a
// mission only once.
//
// Scene fields: gpm (the mission controller), materialToRender (the
// warning look), isAnimator (the hazard's animation is stopped when hit).
// The object carries a MeshRenderer; its first material is the normal look.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class Obstacles : public fl::Behaviour {
public:
    fl::Ref<GamePlayManager> gpm;
    fl::Material materialToRender;
    bool isAnimator = false;

    void start() override;
    void onTriggerEnter(fl::Collider& other) override;

    // Scheduled by itself.
    void changeMaterial();
    void changeMaterial2();
    void LevelFail();
    // For an animation event or a control: the hazard was passed.
    void Complete();

    static void describe(fl::Describe<Obstacles>& d);

private:
    void show(const fl::Material& look);
    fl::Material objectMaterial; // the look the object started with
};

} // namespace game
