#pragma once
// The soldier range (tests/data/soldiers/scenes/SoldierRange.scene.json)
// loaded into an engine with every module installed, as the game binary
// runs it headless: three standing sentries in a fellow ring, a crouching
// soldier, a position changer with its cover points, a friendly soldier, a
// hostage and the player, on a ground the navigation mesh is built from.
#include "support/GameScene.h"

namespace game::test {

class SoldierRange : public GameScene {
protected:
    SoldierRange() : GameScene("soldiers/scenes") {}
    void SetUp() override;

    // A SniperBullet at `from`, flying towards `to`.
    fl::GameObject& shoot(const fl::Vec3& from, const fl::Vec3& to);
    // Moves the player's rig to a point on the ground.
    void placePlayer(const fl::Vec3& at) { place("Player", at); }
    // Seconds of game time (whole frames of dt).
    void run(double seconds) { advance(seconds); }
    // The range loaded afresh, its first frame run.
    void reload() {
        load("SoldierRange");
        frame();
    }
};

} // namespace game::test
