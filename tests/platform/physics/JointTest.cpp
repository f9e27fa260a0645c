/*
 * Hangs a weight from a fixed joint and swings a door on a hinge, checking when a joint holds,
 * when it breaks and what it reports. weight builds the hanging box with a ContactProbe that
 * records breaks, and the tests find the box again by name.
 */
#include "PhysicsFixture.h"

#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"

namespace fl::test {
namespace {

class Joints : public PhysicsFixture {
protected:
    // A 10 kg weight hanging from a fixed joint to the world: about 98 N.
    FixedJoint& weight(float breakForce) {
        auto& c = box("weight", Vec3(0, 5, 0));
        c.gameObject().addComponent<Rigidbody>().setMass(10.0f);
        // connectedBody is left unset, which ties the weight to the world.
        auto& j = c.gameObject().addComponent<FixedJoint>();
        j.breakForce = breakForce;
        c.gameObject().addComponent<ContactProbe>();
        // A break removes this component, so the reference must not be used after one; tests look
        // the joint up again instead.
        return j;
    }
};

TEST_F(Joints, AJointHoldsUntilTheForceExceedsItsLimitThenBreaksOnce) {
    weight(500.0f);
    GameObject& o = *world().find("weight");
    auto& probe = *o.getComponent<ContactProbe>();
    steps(20);
    EXPECT_TRUE(probe.events.empty());
    EXPECT_NEAR(o.transform().position().y, 5.0f, 0.01f) << "held in place";

    // With the 98 N of weight this loads the joint with roughly 2,100 N, far above its limit of
    // 500 N.
    o.getComponent<Rigidbody>()->addForce(Vec3(0, -2000, 0));
    steps(1);
    ASSERT_EQ(probe.events, (std::vector<std::string>{"break"}));
    EXPECT_GT(probe.lastBreakForce, 500.0f) << "the force that broke it";
    EXPECT_EQ(o.getComponent<FixedJoint>(), nullptr) << "the joint is removed";
    steps(20);
    EXPECT_EQ(probe.count("break"), 1);
    EXPECT_LT(o.transform().position().y, 4.5f) << "and the weight falls";
}

TEST_F(Joints, AWeightHeavierThanTheLimitBreaksItAtTheFirstStep) {
    weight(50.0f);
    auto& probe = *world().find("weight")->getComponent<ContactProbe>();
    steps(1);
    ASSERT_EQ(probe.count("break"), 1);
    // The load is the weight alone, 10 kg × 9.81 m/s², and it already exceeds the limit of 50 N.
    EXPECT_NEAR(probe.lastBreakForce, 98.1f, 10.0f);
}

TEST_F(Joints, AnUnbreakableJointNeverBreaks) {
    // A break force of zero means no limit, not a joint that breaks at once.
    weight(0.0f);
    GameObject& o = *world().find("weight");
    o.getComponent<Rigidbody>()->addForce(Vec3(0, -1e6f, 0));
    steps(5);
    EXPECT_TRUE(o.getComponent<ContactProbe>()->events.empty());
    EXPECT_NE(o.getComponent<FixedJoint>(), nullptr);
}

TEST_F(Joints, AHingeSwingsAboutItsAnchorBetweenTwoBodies) {
    auto& post = box("post", Vec3(0, 5, 0), Vec3(0.2f));
    post.gameObject().addComponent<Rigidbody>().setKinematic(true);
    auto& door = box("door", Vec3(1, 5, 0), Vec3(2, 0.2f, 0.2f));
    door.gameObject().addComponent<Rigidbody>();
    auto& hinge = door.gameObject().addComponent<HingeJoint>();
    // In the door's own space: it is 2 m wide and centred at x = 1, so its left end lies at x = 0,
    // on the post.
    hinge.anchor = Vec3(-1, 0, 0);
    // Turning about Z lets gravity swing the door down in the XY plane.
    hinge.axis = Vec3(0, 0, 1);
    hinge.connectedBody = post.gameObject().getComponent<Rigidbody>();
    steps(25);
    // The anchor is taken back to world space, since the door has turned and its position alone
    // would not show whether the pivot held.
    const Vec3 pivot = door.transform().transformPoint(hinge.anchor);
    EXPECT_NEAR(glm::distance(pivot, Vec3(0, 5, 0)), 0.0f, 0.05f) << "the pivot stays on the post";
    EXPECT_LT(door.transform().position().y, 4.5f) << "the free end swung down";
}

} // namespace
} // namespace fl::test
