#include "PhysicsFixture.h"

namespace fl::test {
namespace {

class Triggers : public PhysicsFixture {
protected:
    // A trigger volume 2 m wide at the origin, watched by a probe.
    ContactProbe& volume(const std::string& name = "volume", const Vec3& at = Vec3(0)) {
        auto& c = box(name, at, Vec3(2));
        c.setTrigger(true);
        return c.gameObject().addComponent<ContactProbe>();
    }
    // A weightless crate flying along +X at `speed` m/s.
    Rigidbody& flyer(const std::string& name, const Vec3& at, float speed) {
        auto& c = box(name, at, Vec3(0.5f));
        auto& rb = c.gameObject().addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setVelocity(Vec3(speed, 0, 0));
        return rb;
    }
};

TEST_F(Triggers, ABodyPassingThroughReportsEnterAndExitOnceToBothSides) {
    auto& probe = volume();
    auto& rb = flyer("crate", Vec3(-4, 0, 0), 5.0f);
    auto& crateProbe = rb.gameObject().addComponent<ContactProbe>();
    steps(30); // at x = -1: overlapping (the edges meet at x = -1.25)
    // Comparing the whole list also proves that staying inside does not send the event again.
    EXPECT_EQ(probe.events, (std::vector<std::string>{"enter:crate"}));
    EXPECT_EQ(crateProbe.events, (std::vector<std::string>{"enter:volume"}));
    // 80 steps in all cover 8 m and bring the crate to x = 4, past x = 1.25 where the edges part.
    steps(50); // out the far side
    EXPECT_EQ(probe.events, (std::vector<std::string>{"enter:crate", "exit:crate"}));
    EXPECT_EQ(crateProbe.events, (std::vector<std::string>{"enter:volume", "exit:volume"}));
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-4) << "a trigger never blocks";
}

TEST_F(Triggers, DisablingOrDeactivatingEndsTheContactAndEnablingStartsItAgain) {
    auto& probe = volume();
    // At zero speed and without gravity the crate stays in the middle, so each later event comes
    // from a switch and not from motion.
    auto& rb = flyer("crate", Vec3(0, 0, 0), 0.0f);
    steps(2);
    ASSERT_EQ(probe.count("enter:crate"), 1);
    auto* collider = rb.getComponent<Collider>();
    collider->setEnabled(false);
    steps(3);
    EXPECT_EQ(probe.count("exit:crate"), 1);
    collider->setEnabled(true);
    steps(3);
    // Enabling inside the volume counts as a new contact, though the crate has not moved.
    EXPECT_EQ(probe.count("enter:crate"), 2);

    rb.gameObject().setActive(false);
    steps(3);
    EXPECT_EQ(probe.count("exit:crate"), 2) << "the volume hears that the crate left";
    rb.gameObject().setActive(true);
    steps(3);
    EXPECT_EQ(probe.count("enter:crate"), 2 + 1);

    // The probe goes first, so that it is already deaf when the collider's exit would arrive; the
    // count stays at 2.
    probe.setEnabled(false);
    collider->setEnabled(false);
    steps(2);
    EXPECT_EQ(probe.count("exit:crate"), 2) << "a disabled behaviour hears nothing";
}

TEST_F(Triggers, StaticCollidersInsideAStaticVolumeReportNothing) {
    auto& probe = volume();
    // It spans x = -0.05 to 0.45, wholly inside the volume, but neither side has a Rigidbody.
    box("rock", Vec3(0.2f, 0, 0), Vec3(0.5f));
    steps(5);
    EXPECT_TRUE(probe.events.empty());
}

TEST_F(Triggers, ATriggerOnAMovingBodyMeetsStaticColliders) {
    // The projectile's case: a body made of one trigger flies into a wall.
    auto& wall = box("wall", Vec3(3, 0, 0), Vec3(1, 4, 4));
    auto& wallProbe = wall.gameObject().addComponent<ContactProbe>();
    GameObject& shot = object("shot", Vec3(0, 0, 0));
    auto& rb = shot.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    rb.setVelocity(Vec3(10, 0, 0));
    shot.addComponent<SphereCollider>().setTrigger(true);
    auto& shotProbe = shot.addComponent<ContactProbe>();
    steps(30);
    EXPECT_EQ(shotProbe.count("enter:wall"), 1);
    // The wall is solid and has no body, yet its probe hears of the contact too.
    EXPECT_EQ(wallProbe.count("enter:shot"), 1);
    EXPECT_GT(shot.transform().position().x, 4.0f) << "it flew on through";
}

TEST_F(Triggers, LayersThatDoNotCollideNeverMeet) {
    auto& probe = volume();
    auto& rb = flyer("ghost", Vec3(0, 0, 0), 0.0f);
    // Both layers and the rule are set before the first step, so no contact can begin under the
    // old ones.
    rb.gameObject().setLayer(9);
    probe.gameObject().setLayer(8);
    Physics::ignoreLayerCollision(8, 9);
    steps(3);
    EXPECT_TRUE(probe.events.empty());
    // Asked in the opposite order to show that the rule holds both ways.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 8));
}

TEST_F(Triggers, ACallbackThatDestroysTheOtherObjectIsSafe) {
    struct Killer : ContactProbe {
        void onTriggerEnter(Collider& other) override {
            // Records first, because the name is read from the other object, which is destroyed on
            // the next line.
            ContactProbe::onTriggerEnter(other);
            other.gameObject().world().destroy(other.gameObject());
        }
    };
    // Registers the local type before addComponent uses it, as SetUp does for ContactProbe.
    Registry::global().add<Killer>("Killer");
    auto& c = box("mine", Vec3(0), Vec3(2));
    c.setTrigger(true);
    auto& killer = c.gameObject().addComponent<Killer>();
    // Both crates start inside the volume with a gap of 0.1 m between them, so destroying a during
    // its callback must not lose the enter of b.
    flyer("a", Vec3(0.3f, 0, 0), 0.0f);
    flyer("b", Vec3(-0.3f, 0, 0), 0.0f);
    steps(5);
    EXPECT_EQ(killer.count("enter:a"), 1);
    EXPECT_EQ(killer.count("enter:b"), 1);
    EXPECT_EQ(world().find("a"), nullptr);
    EXPECT_EQ(killer.count("exit:a"), 0) << "a destroyed collider sends no exit";
}

TEST_F(Triggers, ASphereVolumeMeetsWhatItTouchesNotWhatItsBoundsReach) {
    // A crate 2 m wide turned 45 degrees, its corners 1.41 m out along the
    // axes; a sphere volume 0.5 m across on a still body beside each face.
    // Near the corner the bounds overlap whether or not the sphere touches.
    struct Case {
        const char* name;
        Vec3 at;
        bool touches;
    };
    const Case cases[] = {
        {"by the corner", Vec3(1.8f, 0, 0), true},            // 0.39 m from the corner
        {"past the corner", Vec3(2.0f, 0, 0), false},         // 0.59 m
        {"off the face", Vec3(1.45f, 0, 1.45f), false},       // bounds overlap, 1.05 m from the face
        {"on the face", Vec3(1.0f, 0, 1.0f), true},           // 0.41 m
        {"above the top", Vec3(0, 1.45f, 0), true},           // 0.45 m above, touching
        {"high above", Vec3(0, 1.6f, 0), false},
    };
    auto& crate = box("crate", Vec3(0), Vec3(2));
    crate.transform().setEulerAngles(Vec3(0, 45, 0));
    std::vector<ContactProbe*> probes;
    for (const Case& c : cases) {
        GameObject& o = object(c.name, c.at);
        auto& rb = o.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        auto& sphere = o.addComponent<SphereCollider>();
        sphere.setRadius(0.5f);
        sphere.setTrigger(true);
        probes.push_back(&o.addComponent<ContactProbe>());
    }
    steps(3);
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(probes[i]->count("enter:crate"), cases[i].touches ? 1 : 0) << cases[i].name;
}

TEST_F(Triggers, ASphereVolumeNamesThePartOfABodyItMeets) {
    // A soldier's body box with his head a sphere above it; a volume over
    // the head meets the head, not the body below it.
    GameObject& soldier = object("soldier", Vec3(0));
    auto& rb = soldier.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    soldier.addComponent<BoxCollider>().setSize(Vec3(0.6f, 1.8f, 0.4f));
    GameObject& head = object("head", Vec3(0, 1.1f, 0), &soldier);
    head.addComponent<SphereCollider>().setRadius(0.16f);
    GameObject& over = object("over", Vec3(0, 1.6f, 0));
    auto& volume = over.addComponent<SphereCollider>();
    volume.setRadius(0.45f);
    volume.setTrigger(true);
    auto& probe = over.addComponent<ContactProbe>();
    steps(3);
    EXPECT_EQ(probe.events, (std::vector<std::string>{"enter:head"}));
    rb.transform().setPosition(Vec3(0, 0.4f, 0)); // the box's top now 0.15 m into the volume
    steps(3);
    EXPECT_EQ(probe.count("enter:soldier"), 1);
    rb.transform().setPosition(Vec3(3, 0, 0));
    steps(3);
    EXPECT_EQ(probe.count("exit:head"), 1);
    EXPECT_EQ(probe.count("exit:soldier"), 1);
}

} // namespace
} // namespace fl::test
