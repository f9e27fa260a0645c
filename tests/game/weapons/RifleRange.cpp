/*
 * Loads the rifle range for each test and gives the tests one-frame presses, the sniper rifle in
 * hand and a count of active rounds.
 */
#include "RifleRange.h"

#include "game/weapons/AS_Bullet.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace game::test {

void RifleRange::SetUp() {
    GameScene::SetUp();
    // A fatal failure in the base only leaves the base's function, so without this the scene would
    // be loaded after a failed set-up.
    if (HasFatalFailure()) return;
    load("RifleRange");
    frame();
}

void RifleRange::tapButton(const std::string& name) {
    input().pressButton(name, fl::input_source::kScript);
    frame();
    input().releaseButton(name, fl::input_source::kScript);
}

void RifleRange::tapKey(const std::string& name) {
    input().pressKey(name, fl::input_source::kScript);
    frame();
    input().releaseKey(name, fl::input_source::kScript);
}

fl::Camera& RifleRange::view() { return component<fl::Camera>("Player/PlayerCamera"); }

Gun& RifleRange::sniper() {
    handler().SwitchGun(2);
    advance(1.0);
    return gun("SniperRifle");
}

int RifleRange::roundsInFlight() {
    int n = 0;
    for (const AS_Bullet* b : world().findObjectsOfType<AS_Bullet>())
        if (b->gameObject().activeInHierarchy()) ++n;
    return n;
}

} // namespace game::test
