#pragma once
// The rifle range (tests/data/weapons/scenes/RifleRange.scene.json, written
// by tools/scenes/riflerange.py) loaded into an engine with every module
// installed, as the game binary runs it headless: the player's rig and HUD
// of the gameplay scene at the origin facing +Z, a standing sentry 60 m to
// the right ("Target"), one 45 m ahead beyond a wall 30 m out ("Behind"),
// and the slow-motion camera on its bullet-follow preset.
#include "game/weapons/AS_ActionCamera.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "platform/input/VirtualInput.h"
#include "platform/weaponkit/LookMoveController.h"
#include "support/GameScene.h"

#include <string>

namespace game::test {

class RifleRange : public GameScene {
protected:
    RifleRange() : GameScene("weapons/scenes") {}
    void SetUp() override;

    fl::VirtualInput& input() { return *fl::VirtualInput::current(); }
    // A press (or a key) held for one frame, then let go.
    void tapButton(const std::string& name);
    void tapKey(const std::string& name);

    GunHanddle& handler() { return component<GunHanddle>("Player"); }
    fl::LookMoveController& look() { return component<fl::LookMoveController>("Player"); }
    fl::Camera& view();
    Gun& gun(const std::string& name) { return component<Gun>("Player/PlayerCamera/WeaponCamera/" + name); }
    // Puts the sniper rifle in hand through the weapon handler and lets it rise.
    Gun& sniper();
    AS_ActionCamera& slowCamera() { return component<AS_ActionCamera>("SlowMotionCamera"); }
    // Rounds in flight.
    int roundsInFlight();
};

} // namespace game::test
