#include "PhysicsFixture.h"

#include "platform/physics/CharacterController.h"

namespace fl::test {
namespace {

class Character : public PhysicsFixture {
protected:
    void SetUp() override {
        // Has to come first, since the helpers below need the world it creates.
        PhysicsFixture::SetUp();
        box("floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        box("wall", Vec3(0, 1, 5), Vec3(10, 4, 1)); // near face at z = 4.5
        // Starting 0.1 m above the floor lets the grounding test see the player in the air first.
        player = &object("player", Vec3(0, 0.1f, 0)).addComponent<CharacterController>();
        player->setCenter(Vec3(0, 1, 0)); // feet at the object's origin
        player->gameObject().setTag("Player");
    }
    CharacterController* player = nullptr;
};

TEST_F(Character, FallsToTheFloorAndIsGrounded) {
    EXPECT_FALSE(player->isGrounded());
    for (int i = 0; i < 60; ++i) {
        player->simpleMove(Vec3(0));
        frame();
    }
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.1f);
}

TEST_F(Character, StopsAtAWallAndSlidesAlongIt) {
    const auto flags = player->move(Vec3(0, 0, 10));
    EXPECT_TRUE(flags & CollisionSides);
    EXPECT_NEAR(player->transform().position().z, 4.5f - 0.5f - player->skinWidth, 0.02f) << "a skin short";
    // The wall blocks the Z part, yet the full 3 m along X must still be covered.
    player->move(Vec3(3, 0, 3));
    EXPECT_NEAR(player->transform().position().x, 3.0f, 0.02f) << "slides along";
    EXPECT_LT(player->transform().position().z, 4.0f);
}

// A player placed with his feet on a floor, as a start marker on a ridge's
// top puts him, walks off at once, however small the gap beneath him and
// however slowly he has begun to fall: touching is not being stopped.
TEST_F(Character, WalksOffFromFeetPlacedOnTheFloor) {
    GameObject& ridge = object("ridge", Vec3(0, 2.5f, -20)); // a scaled unit box, top at y = 5
    ridge.transform().setLocalScale(Vec3(36, 5, 16));
    ridge.addComponent<BoxCollider>();
    player->setRadius(0.35f);
    player->setHeight(1.8f);
    player->setCenter(Vec3(0, 0.9f, 0));
    for (const float gap : {0.0f, 0.0001f, 0.0003f, 0.001f, 0.01f}) {
        SCOPED_TRACE(gap);
        const Vec3 start(0, 5 + gap, -22);
        player->transform().setPosition(start);
        float fall = 0;
        for (int i = 0; i < 60; ++i) {
            fall += 9.81f / 60;
            player->move(Vec3(0, -fall / 60, 3.5f / 60)); // walking pace and the fall, frame by frame
            if (player->isGrounded()) fall = 0;
            frame();
        }
        EXPECT_NEAR(player->transform().position().z - start.z, 3.5f, 0.05f);
        EXPECT_NEAR(player->transform().position().y, 5.0f, 0.02f);
    }
}

TEST_F(Character, RayCastsSeeThePlayerCapsule) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0, 1, -10), Vec3(0, 0, 1), 50.0f, hit));
    // The controller is itself the collider that the ray reports.
    EXPECT_EQ(hit.collider, player);
    EXPECT_EQ(hit.transform->gameObject().tag(), "Player");
}

TEST_F(Character, EntersTriggerVolumes) {
    auto& zone = box("zone", Vec3(0, 1, 2), Vec3(2));
    zone.setTrigger(true);
    auto& probe = zone.gameObject().addComponent<ContactProbe>();
    // Ends at the middle of the zone, which spans z = 1 to 3; the steps after it deliver the
    // callback.
    player->move(Vec3(0, 0, 2));
    steps(2);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"enter:player"}));
}

} // namespace
} // namespace fl::test
