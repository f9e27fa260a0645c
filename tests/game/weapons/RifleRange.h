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
#include "platform/core/GameObject.h"
#include "platform/input/VirtualInput.h"
#include "platform/settings/Settings.h"
#include "platform/weaponkit/LookMoveController.h"
#include "support/EngineFixture.h"

#include <string>

namespace game::test {

class RifleRange : public fl::test::EngineFixture {
protected:
    fl::EngineOptions options() override;
    void SetUp() override;
    void TearDown() override;

    // An object by path (inactive ones too); fails the test when missing.
    fl::GameObject& object(const std::string& path);
    template <class T> T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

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
    // Log lines at info level or above that equal `line`.
    int count(const std::string& line) const;

private:
    fl::Settings settings_;
};

} // namespace game::test
