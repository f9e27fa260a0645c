#pragma once
// A first-person player built in code on flat ground, in an engine with
// every module installed, as the game binary runs headless:
//
//   Player (event handler, capsule, controller, inventory, weapon handler,
//           the input component under test)
//     Camera (Camera, first-person camera)
//       Pistol (firearm, 8 rounds, 16 spare; shooter with a Muzzle)
//       Knife  (melee, no ammunition)
//     Body (body renderer with the slots Head, Torso, Forearm_L, Legs;
//           body animator; HeadBone at 1.55 m, 0.1 m forward)
#include "game/weapons/FPBodyAnimator1.h"
#include "game/weapons/FPWeaponHandler.h"
#include "platform/fpkit/FPBodyRenderer.h"
#include "platform/fpkit/FPPlayerCamera.h"
#include "platform/fpkit/FPPlayerController.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/fpkit/FPPlayerWeapon.h"
#include "platform/input/VirtualInput.h"
#include "support/GameScene.h"

#include <functional>
#include <string>

namespace game::test {

class FirstPersonRig : public GameScene {
public:
    FirstPersonRig() : GameScene("soldiers/scenes") {}
    void SetUp() override;
    void TearDown() override;

    // Builds the player with input component T; `tune` may change the rig
    // before it wakes.
    template <class T>
    T& build(const std::function<void(fl::GameObject& root)>& tune = {}) {
        fl::GameObject& root = makeRig(tune ? tune : [](fl::GameObject&) {}, [](fl::GameObject& r) {
            r.addComponent<T>();
        });
        return *root.getComponent<T>();
    }

    fl::GameObject& makeRig(const std::function<void(fl::GameObject&)>& tune,
                            const std::function<void(fl::GameObject&)>& addInput);
    // Loads a scene from tests/data/soldiers/scenes instead of flat ground.
    void loadSoldierRange();

    fl::VirtualInput& input() { return *fl::VirtualInput::current(); }
    fl::FPPlayerEventHandler& player() { return *root_->getComponent<fl::FPPlayerEventHandler>(); }
    fl::FPPlayerCamera& camera() { return *root_->getComponentInChildren<fl::FPPlayerCamera>(true); }
    FPWeaponHandler& weapons() { return *root_->getComponent<FPWeaponHandler>(); }
    fl::FPPlayerWeapon& pistol() { return *weapons().weaponAt(1); }
    fl::FPPlayerWeapon& knife() { return *weapons().weaponAt(2); }
    FPBodyAnimator1& body() { return *root_->getComponentInChildren<FPBodyAnimator1>(true); }
    fl::FPBodyRenderer& bodyRenderer() { return *root_->getComponentInChildren<fl::FPBodyRenderer>(true); }
    fl::FPPlayerController& controller() { return *root_->getComponent<fl::FPPlayerController>(); }
    fl::GameObject& root() { return *root_; }
    // Wields weapon `index` and waits out the change.
    void wield(int index);

private:
    fl::GameObject* root_ = nullptr;
};

} // namespace game::test
