/*
 * Casts rays through small scenes and checks which collider, body and transform a hit names, how
 * far away it is, and what masks, triggers and disabled state leave out. Most targets lie along
 * +Z, so a distance is the centre's z less half the shape's depth. After a transform is moved, a
 * step or Physics::syncTransforms comes before the next cast. One RaycastHit is often reused, so a
 * cast is asserted to succeed before its fields are read.
 */
#include "PhysicsFixture.h"

namespace fl::test {
namespace {

class Raycast : public PhysicsFixture {};

// Each shape 10 m down +Z from the origin; the ray meets its near face.
TEST_F(Raycast, NearestHitOnEachShapeGivesPointNormalAndDistance) {
    // The near faces lie at 9, 9.25 and 9.5 m: the centre's distance less half the box, or less
    // the radius.
    struct Case {
        const char* name;
        float expectedDistance;
    } cases[] = {{"box", 10.0f - 1.0f}, {"sphere", 10.0f - 0.75f}, {"capsule", 10.0f - 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = object(c.name, Vec3(0, 0, 10));
        // A std::string makes the comparisons below compare text; on the plain pointers, == would
        // compare addresses.
        const std::string n = c.name;
        if (n == "box") o.addComponent<BoxCollider>().setSize(Vec3(2, 2, 2));
        if (n == "sphere") o.addComponent<SphereCollider>().setRadius(0.75f);
        if (n == "capsule") o.addComponent<CapsuleCollider>(); // radius 0.5 along Y
        RaycastHit hit;
        // The direction has length 3, yet distances stay in metres: the box must be reported at 9,
        // not 3.
        ASSERT_TRUE(Physics::raycast(Vec3(0, 0, 0), Vec3(0, 0, 3), 100.0f, hit)) << "direction need not be unit";
        EXPECT_EQ(hit.collider, o.getComponent<Collider>());
        EXPECT_EQ(hit.rigidbody, nullptr);
        // With no rigid body involved, the hit names the collider's own transform.
        EXPECT_EQ(hit.transform, &o.transform());
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3);
        EXPECT_NEAR(hit.point.z, c.expectedDistance, 1e-3);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
        // The reach ends 1 cm before the face. This overload answers yes or no without filling in
        // a hit.
        EXPECT_FALSE(Physics::raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), c.expectedDistance - 0.01f))
            << "out of reach";
        // The next shape goes to the same spot, where a leftover box at 9 m would hide the sphere
        // at 9.25 m.
        world().destroy(o);
        frame();
    }
}

TEST_F(Raycast, NearestAndAllAlongALine) {
    // The far box is made first, so returning the first collider created would fail the
    // nearest-hit check.
    box("far", Vec3(0, 0, 20));
    box("near", Vec3(0, 0, 5));
    object("mid", Vec3(0, 0, 12)).addComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), Physics::kInfinity, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");

    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->gameObject().name());
        return out;
    };
    const auto all = Physics::raycastAll(Vec3(0), Vec3(0, 0, 1), 100.0f);
    ASSERT_EQ(all.size(), 3u);
    // raycastAll is not held to an order by distance, so a sorted copy is compared.
    auto sorted = names(all);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"far", "mid", "near"}));
    // Whatever the order is, it must repeat, so the unsorted names are compared here.
    EXPECT_EQ(names(Physics::raycastAll(Vec3(0), Vec3(0, 0, 1), 100.0f)), names(all)) << "same order every time";
    // Within 10 m lies just the near box, whose face is at 4.5 m; the others are centred at 12 and
    // 20 m.
    EXPECT_EQ(Physics::raycastAll(Vec3(0), Vec3(0, 0, 1), 10.0f).size(), 1u) << "only what lies within reach";
}

TEST_F(Raycast, LayerMasksAndTheIgnoreRayCastLayer) {
    auto& ignored = box("ignored", Vec3(0, 0, 5));
    ignored.gameObject().setLayer(kIgnoreRaycastLayer);
    auto& water = box("water", Vec3(0, 0, 10));
    water.gameObject().setLayer(4);
    box("wall", Vec3(0, 0, 15));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.collider, &water) << "layer 2 is left out of the default mask";
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, kAllLayers));
    EXPECT_EQ(hit.collider, &ignored);
    // Clears the water's bit from the default mask, which already lacks layer 2, so the wall at
    // the back is the first thing left to hit.
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, kDefaultRaycastLayers & ~layerBit(4)));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, layerBit(7)));
    // Naming layer 2 in the mask brings the ignored box back, so the layer is skipped by the
    // default mask alone.
    EXPECT_EQ(Physics::raycastAll(Vec3(0), Vec3(0, 0, 1), 100.0f, layerBit(4) | layerBit(2)).size(), 2u);
}

TEST_F(Raycast, TriggersAreMissedUnlessTheSettingOrTheQuerySaysSo) {
    auto& volume = box("volume", Vec3(0, 0, 5));
    volume.setTrigger(true);
    auto& wall = box("wall", Vec3(0, 0, 10));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.collider, &wall) << "by default queries do not hit triggers";
    EXPECT_EQ(Physics::raycastAll(Vec3(0), Vec3(0, 0, 1), 100.0f).size(), 1u);
    // The query's own choice wins over the setting, here to include triggers and further down to
    // leave them out.
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, kDefaultRaycastLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.collider, &volume);

    Physics::setQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.collider, &volume);
    EXPECT_EQ(Physics::raycastAll(Vec3(0), Vec3(0, 0, 1), 100.0f).size(), 2u);
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit, kDefaultRaycastLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider, &wall);
}

// A soldier: body collider and rigid body on the root, head collider on a
// child object; and a crate: a static parent with a collider on a child.
TEST_F(Raycast, HitTransformIsTheRigidBodysObjectOrElseTheCollidersOwn) {
    GameObject& soldier = object("soldier", Vec3(0, 0, 10));
    auto& body = soldier.addComponent<Rigidbody>();
    // Without this the steps below would let the soldier fall and the rays would pass over the
    // head.
    body.setUseGravity(false);
    soldier.addComponent<CapsuleCollider>();
    // Placed 3 m to the side so that a ray along its line cannot meet the soldier's capsule.
    GameObject& head = object("head", Vec3(3, 1.6f, 10), &soldier);
    head.addComponent<SphereCollider>().setRadius(0.2f);
    GameObject& crate = object("crate", Vec3(-3, 0, 10));
    auto& lid = box("lid", Vec3(-3, 0, 10), Vec3(1), &crate);

    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(3, 1.6f, 0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.collider, head.getComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(hit.transform, &soldier.transform()) << "a head hit reports the soldier's body";
    // 10 m to the centre less the radius of 0.2.
    EXPECT_NEAR(hit.distance, 9.8f, 1e-3);
    EXPECT_EQ(head.getComponent<Collider>()->attachedRigidbody(), &body);

    ASSERT_TRUE(Physics::raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.collider, soldier.getComponent<Collider>());

    ASSERT_TRUE(Physics::raycast(Vec3(-3, 0, 0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.collider, &lid);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The parent crate has no Rigidbody, so it is not reported in the lid's place.
    EXPECT_EQ(hit.transform, &lid.transform());

    // The head follows the body: move the soldier, step, and aim again.
    soldier.transform().setPosition(Vec3(0, 0, 20));
    steps(1);
    ASSERT_TRUE(Physics::raycast(Vec3(3, 1.6f, 0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_NEAR(hit.distance, 19.8f, 1e-3);
    EXPECT_EQ(hit.transform, &soldier.transform());

    // A part moved on the body reshapes it, after steps in which nothing
    // below the body moved: the head itself, then a bone it hangs from.
    steps(3);
    // A local position: with the soldier at z = 20 the head goes to (-3, 1.6, 20) in the world.
    head.transform().setLocalPosition(Vec3(-3, 1.6f, 0));
    steps(1);
    EXPECT_FALSE(Physics::raycast(Vec3(3, 1.6f, 0), Vec3(0, 0, 1), 100.0f, hit)) << "the head has left";
    ASSERT_TRUE(Physics::raycast(Vec3(-3, 1.6f, 0), Vec3(0, 0, 1), 100.0f, hit));
    EXPECT_EQ(hit.collider, head.getComponent<Collider>());
    // The neck sits exactly where the soldier is, so the head's offset is the same under either
    // parent.
    GameObject& neck = object("neck", Vec3(0, 0, 20), &soldier);
    head.transform().setParent(&neck.transform());
    steps(3);
    // The head's own local position stays as it was, so the change has to be noticed on an object
    // between it and the body. It rises from y = 1.6 to 2.6, and with a radius of 0.2 a stale
    // shape would be missed by the ray below.
    neck.transform().setLocalPosition(Vec3(0, 1, 0));
    steps(1);
    ASSERT_TRUE(Physics::raycast(Vec3(-3, 2.6f, 0), Vec3(0, 0, 1), 100.0f, hit)) << "carried up by the neck";
    EXPECT_EQ(hit.collider, head.getComponent<Collider>());
}

TEST_F(Raycast, StaticCollidersFollowTheirTransformsAndDisabledOnesAreMissed) {
    auto& wall = box("wall", Vec3(0, 0, 10));
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    wall.transform().setPosition(Vec3(0, 0, 30));
    steps(1);
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit));
    // The wall is 1 m thick, so its face is half a metre nearer than its centre.
    EXPECT_NEAR(hit.distance, 29.5f, 1e-3);
    wall.transform().setPosition(Vec3(0, 0, 40));
    // Stands in for a step: the move to z = 40 must show in the very next cast.
    Physics::syncTransforms();
    ASSERT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f, hit)) << "synced at once on request";
    EXPECT_NEAR(hit.distance, 39.5f, 1e-3);

    // Disabling, enabling and deactivating take effect at once, with neither a step nor a sync
    // before the casts.
    wall.setEnabled(false);
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f));
    wall.setEnabled(true);
    EXPECT_TRUE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f));
    wall.gameObject().setActive(false);
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 100.0f));
}

TEST_F(Raycast, DegenerateRaysHitNothing) {
    // The wall stands in the path of +Z, so a miss below is due to the ray itself and not to an
    // empty world.
    box("wall", Vec3(0, 0, 10));
    RaycastHit hit;
    // A zero direction has no unit vector; dividing by its length would give NaN.
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0), 100.0f, hit));
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 0.0f, hit));
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), -5.0f, hit));
    // One NaN component is enough to refuse the ray, even though the Z part points at the wall.
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(std::nanf(""), 0, 1), 100.0f, hit));
    EXPECT_TRUE(Physics::raycastAll(Vec3(0), Vec3(0), 100.0f).empty());
}

} // namespace
} // namespace fl::test
