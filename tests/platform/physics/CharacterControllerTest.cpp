#include "PhysicsFixture.h"

#include "platform/physics/CharacterController.h"

namespace fl::test {
namespace {

class Character : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        box("floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
        box("wall", Vec3(0, 1, 5), Vec3(10, 4, 1)); // near face at z = 4.5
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
    player->move(Vec3(3, 0, 3));
    EXPECT_NEAR(player->transform().position().x, 3.0f, 0.02f) << "slides along";
    EXPECT_LT(player->transform().position().z, 4.0f);
}

// Put down with its feet right on the floor, no skin between them (as a
// rig placed on a start marker is), it still walks off: the floor it moves
// along does not stop it, while a wall ahead still does.
TEST_F(Character, PutRightOnTheFloorItWalksAlongItAndStillStopsAtTheWall) {
    // A ridge 5 m high, and the first-person rig's capsule on top of it.
    box("ridge", Vec3(-14, 2.5f, -46), Vec3(36, 5, 16));
    box("parapet", Vec3(-14, 5.5f, -40), Vec3(4, 1, 0.8f)); // near face at z = -40.4
    player->setRadius(0.35f);
    player->setHeight(1.8f);
    player->setCenter(Vec3(0, 0.9f, 0));
    player->transform().setPosition(Vec3(-14, 5, -44));
    frame();
    for (int i = 0; i < 30; ++i) {
        player->move(Vec3(0, -0.0027f, 0.058f)); // a step forward and a frame of falling
        frame();
    }
    EXPECT_NEAR(player->transform().position().z, -44 + 30 * 0.058f, 0.05f);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_GT(player->transform().position().y, 4.99f) << "not pushed into the ridge";
    player->move(Vec3(0, -0.0027f, 10));
    EXPECT_NEAR(player->transform().position().z, -40.4f - 0.35f - player->skinWidth, 0.02f) << "the wall stops it";
}

TEST_F(Character, RayCastsSeeThePlayerCapsule) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0, 1, -10), Vec3(0, 0, 1), 50.0f, hit));
    EXPECT_EQ(hit.collider, player);
    EXPECT_EQ(hit.transform->gameObject().tag(), "Player");
}

TEST_F(Character, EntersTriggerVolumes) {
    auto& zone = box("zone", Vec3(0, 1, 2), Vec3(2));
    zone.setTrigger(true);
    auto& probe = zone.gameObject().addComponent<ContactProbe>();
    player->move(Vec3(0, 0, 2));
    steps(2);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"enter:player"}));
}

} // namespace
} // namespace fl::test
