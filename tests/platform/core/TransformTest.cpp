/*
 * Checks how a hierarchy of transforms turns local poses into world poses and back, including
 * Euler angles, re-parenting, looking at a target and the counters that tell when a pose has
 * changed. Tests build small trees, move one link and read the result at another. Rotations about
 * y by 90 degrees turn +z into +x, which is enough to work out the expected points by hand.
 */
#include "support/EngineFixture.h"

#include "platform/core/Math.h"

namespace fl::test {
namespace {

using Transforms = EngineFixture;

// Compares component by component without wrapping, so an angle of 359.99 does not count as near
// 0.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Transforms, ChildFollowsParentPositionRotationAndScale) {
    auto& parent = world().create("parent");
    auto& child = world().create("child", &parent.transform());
    child.transform().setLocalPosition({0, 0, 1});
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by
    // the parent's 10 to x = 12. Scaling, rotating and translating in another order would give a
    // different point.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    // Setting a world position has to be stored as a local one; the parent's own position becomes
    // the local origin.
    child.transform().setPosition({10, 0, 0});
    expectNear(child.transform().localPosition(), {0, 0, 0});
    // The inverse runs backwards: less the parent's position the point is (0, 0, 2), turned back
    // it is (-2, 0, 0), and halved it is (-1, 0, 0).
    expectNear(parent.transform().inverseTransformPoint({10, 0, 2}), {-1, 0, 0});
}

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
    auto& o = world().create("o");
    // Each pair holds the angles written and the angles expected back, in degrees.
    const Vec3 cases[][2] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{30, 0, 0}, {30, 0, 0}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
    };
    for (const auto& c : cases) {
        o.transform().setLocalEulerAngles(c[0]);
        expectNear(o.transform().localEulerAngles(), c[1], 1e-2f);
    }
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseWhenAsked) {
    auto& a = world().create("a");
    auto& b = world().create("b");
    auto& c = world().create("c");
    a.transform().setPosition({5, 0, 0});
    c.transform().setPosition({1, 2, 3});
    c.transform().setParent(&a.transform());
    expectNear(c.transform().position(), {1, 2, 3});
    // World position less the parent's: 1 - 5 = -4 in x.
    expectNear(c.transform().localPosition(), {-4, 2, 3});
    // With false the local position is kept instead, and since b stands at the origin the object
    // jumps to (-4, 2, 3) in the world.
    c.transform().setParent(&b.transform(), false);
    expectNear(c.transform().position(), {-4, 2, 3});
    c.transform().setParent(nullptr);
    EXPECT_EQ(c.parent(), nullptr);
    // An object that loses its parent joins the end of the root list.
    EXPECT_EQ(world().roots().back().get(), &c);
    a.transform().setParent(&a.transform());
    EXPECT_EQ(a.parent(), nullptr) << "an object cannot be its own parent";
    b.setActive(false);
    c.transform().setParent(&b.transform());
    EXPECT_FALSE(c.activeInHierarchy()) << "moving under an inactive parent deactivates";
}

TEST_F(Transforms, LookAtTurnsForwardToTheTarget) {
    auto& o = world().create("o");
    o.transform().setPosition({0, 0, 0});
    // The target lies directly behind, a half turn, where the shortest rotation from +z has no
    // single axis.
    o.transform().lookAt(Vec3(0, 0, -5));
    expectNear(o.transform().forward(), {0, 0, -1});
    o.transform().lookAt(Vec3(3, 0, 3));
    expectNear(o.transform().forward(), glm::normalize(Vec3(1, 0, 1)));
    expectNear(o.transform().up(), {0, 1, 0});
    EXPECT_NEAR(o.transform().eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(Transforms, MovingAParentMarksChildrenChanged) {
    auto& parent = world().create("parent");
    auto& child = world().create("child", &parent.transform());
    (void)child.transform().position();
    // Taken after a read of the position, so that the comparison starts from a pose already worked
    // out.
    const auto before = child.transform().changeCount();
    parent.transform().translate({1, 0, 0});
    EXPECT_GT(child.transform().changeCount(), before);
    expectNear(child.transform().position(), {1, 0, 0});
}

// World poses are worked out on reading: whatever moved up the chain, and
// in whatever order, the next read sees it, and the count below an
// ancestor changes only with the pose relative to it.
TEST_F(Transforms, ReadsSeeEveryMoveUpTheChain) {
    auto& root = world().create("root");
    auto& mid = world().create("mid", &root.transform());
    auto& leaf = world().create("leaf", &mid.transform());
    mid.transform().setLocalPosition({0, 1, 0});
    leaf.transform().setLocalPosition({0, 0, 1});
    expectNear(leaf.transform().position(), {0, 1, 1});

    const auto below = leaf.transform().changeCountBelow(root.transform());
    const auto whole = leaf.transform().changeCount();
    root.transform().setPosition({5, 0, 0});
    EXPECT_EQ(leaf.transform().changeCountBelow(root.transform()), below) << "the root moved the leaf along";
    EXPECT_NE(leaf.transform().changeCount(), whole);
    // Relative to itself a transform has no pose that could change, so its count is zero.
    EXPECT_EQ(root.transform().changeCountBelow(root.transform()), 0u);
    expectNear(leaf.transform().position(), {5, 1, 1});

    // A grandparent moved after the middle was read still reaches the leaf.
    (void)mid.transform().position();
    root.transform().setLocalRotation(math::fromEuler({0, 90, 0}));
    // The leaf's offset from the root, (0, 1, 1), turns into (1, 1, 0) and is added to the root's
    // x of 5.
    expectNear(leaf.transform().position(), {6, 1, 0});
    mid.transform().setLocalPosition({0, 2, 0});
    // This time a link between root and leaf moved, so the relative count has to change as well.
    EXPECT_NE(leaf.transform().changeCountBelow(root.transform()), below);
    expectNear(leaf.transform().position(), {6, 2, 0});

    // Re-parenting keeps the world pose and moves with the new parent.
    leaf.transform().setParent(&root.transform());
    expectNear(leaf.transform().position(), {6, 2, 0});
    // Under the root the leaf's local position is now (0, 2, 1), which the root's quarter turn
    // makes (1, 2, 0). The old middle object no longer has a part in it.
    root.transform().setPosition({0, 0, 0});
    expectNear(leaf.transform().position(), {1, 2, 0});
}

} // namespace
} // namespace fl::test
