#pragma once
// The soldier range (tests/data/soldiers/scenes/SoldierRange.scene.json)
// loaded into an engine with every module installed, as the game binary
// runs it headless: three standing sentries in a fellow ring, a crouching
// soldier, a position changer with its cover points, a friendly soldier, a
// hostage and the player, on a ground the navigation mesh is built from.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"

#include <string>

namespace game::test {

class SoldierRange : public fl::test::EngineFixture {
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
    // A SniperBullet at `from`, flying towards `to`.
    fl::GameObject& shoot(const fl::Vec3& from, const fl::Vec3& to);
    // Moves the player's rig to a point on the ground.
    void placePlayer(const fl::Vec3& at);
    // Seconds of game time (whole frames of dt).
    void run(double seconds) { advance(seconds); }
    // Log lines at info level or above that equal `line`.
    int count(const std::string& line) const;

private:
    fl::Settings settings_;
};

} // namespace game::test
