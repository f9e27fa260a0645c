/*
 * Loads the range afresh before each test, and lets a test put a bullet into it already turned
 * towards its target.
 */
#include "SoldierRange.h"

#include "platform/scene/Prefab.h"

namespace game::test {

void SoldierRange::SetUp() {
    GameScene::SetUp();
    // A failed ASSERT in the base returns from that function alone, so it has to be checked here.
    if (HasFatalFailure()) return;
    reload();
}

fl::GameObject& SoldierRange::shoot(const fl::Vec3& from, const fl::Vec3& to) {
    fl::GameObject* round = fl::instantiate(fl::PrefabRef{"SniperBullet"}, from, fl::math::lookRotation(glm::normalize(to - from)));
    if (!round) fail("no SniperBullet prefab");
    return *round;
}

} // namespace game::test
