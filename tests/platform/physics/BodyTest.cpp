/*
 * Drops, pushes, turns and places rigid bodies in a fresh world, then compares their positions and
 * velocities with motion worked out by hand. Time moves through steps, 0.02 s at a time, so an
 * expected value holds for the step count before it and the two must change together. Crates get
 * their collider first and their Rigidbody second, while one test adds the body first and joins
 * the world afterwards. Gravity is turned off wherever it would blur the effect being measured.
 */
#include "PhysicsFixture.h"

namespace fl::test {
namespace {

class Bodies : public PhysicsFixture {
protected:
    // Makes a cube of 1 m sides centred on `at`, so a crate resting on a surface has its centre
    // 0.5 m above it.
    Rigidbody& crate(const std::string& name, const Vec3& at, float mass = 1.0f) {
        auto& c = box(name, at);
        auto& rb = c.gameObject().addComponent<Rigidbody>();
        rb.setMass(mass);
        return rb;
    }
};

TEST_F(Bodies, ADynamicBodyFallsUnderGravityAndComesToRestOnTheGround) {
    // The ground is 1 m thick and centred at y = -0.5, which puts its top face at y = 0.
    box("ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    auto& rb = crate("crate", Vec3(0, 5, 0));
    steps(25); // 0.5 s
    // Free fall: 5 - g t² / 2 = 3.77 m after 0.5 s (the integrator is a step ahead).
    EXPECT_NEAR(rb.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.15f);
    // Half a second of gravity gives about -4.9 m/s; the limit leaves room for the integrator.
    EXPECT_LT(rb.velocity().y, -4.5f);
    // The 4.5 m drop takes about 0.96 s, so 3.5 s in all leaves time to land and settle.
    steps(150);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f) << "rests on the ground's top face";
    EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

TEST_F(Bodies, KinematicBodiesIgnoreForcesAndGravityButDynamicOnesRespond) {
    auto& dynamic = crate("dynamic", Vec3(0, 0, 0), 2.0f);
    auto& kinematic = crate("kinematic", Vec3(10, 0, 0), 2.0f);
    kinematic.setKinematic(true);
    dynamic.setUseGravity(false);
    // A push with the default mode lasts for one step, so it is applied again before every step to
    // act as a steady force.
    for (int i = 0; i < 10; ++i) {
        dynamic.addForce(Vec3(4, 0, 0)); // 4 N on 2 kg: 2 m/s²
        kinematic.addForce(Vec3(4, 0, 0));
        steps(1);
    }
    // Ten steps are 0.2 s, and 2 m/s² over that time gives 0.4 m/s.
    EXPECT_NEAR(dynamic.velocity().x, 2.0f * 0.2f, 1e-3);
    EXPECT_GT(dynamic.transform().position().x, 0.02f);
    EXPECT_EQ(kinematic.transform().position(), Vec3(10, 0, 0)) << "neither gravity nor force moves it";
    EXPECT_EQ(kinematic.velocity(), Vec3(0));

    // Turning kinematic off hands the body back to the simulation.
    kinematic.setKinematic(false);
    // 0.2 s of falling covers about 0.2 m, well past the 0.05 m asked for, and shows that gravity
    // acts again.
    steps(10);
    EXPECT_LT(kinematic.transform().position().y, -0.05f);
}

TEST_F(Bodies, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float expected; // m/s after one 0.02 s step, 2 kg body, push of 10
    } cases[] = {{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                 {ForceMode::Acceleration, 10.0f * 0.02f},
                 {ForceMode::Impulse, 10.0f / 2.0f},
                 {ForceMode::VelocityChange, 10.0f}};
    // Numbers the crates, giving each its own name, trace label and place 5 m from the last so
    // that they cannot touch.
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(i);
        auto& rb = crate("crate" + std::to_string(i), Vec3(static_cast<float>(i) * 5, 0, 0), 2.0f);
        rb.setUseGravity(false);
        rb.setAngularDrag(0);
        steps(1);
        rb.addForce(Vec3(0, 0, 10), c.mode);
        steps(1);
        // In order the cases expect 0.1, 0.2, 5 and 10 m/s: Force uses mass and step time,
        // Acceleration just time, Impulse just mass, VelocityChange neither.
        EXPECT_NEAR(rb.velocity().z, c.expected, 1e-4);
        ++i;
    }
}

TEST_F(Bodies, TorqueTurnsABodyUnlessItsRotationIsFrozen) {
    auto& free = crate("free", Vec3(0, 0, 0));
    auto& frozen = crate("frozen", Vec3(5, 0, 0));
    free.setUseGravity(false);
    frozen.setUseGravity(false);
    frozen.setFreezeRotation(true);
    steps(1);
    // VelocityChange ignores the body's inertia, so both crates get the same push and differ by
    // the freeze alone.
    free.addTorque(Vec3(0, 5, 0), ForceMode::VelocityChange);
    frozen.addTorque(Vec3(0, 5, 0), ForceMode::VelocityChange);
    steps(10);
    EXPECT_GT(std::fabs(free.transform().eulerAngles().y - 0.0f), 1.0f);
    // The angle of the whole quaternion is checked, so a turn about any axis would fail, not just
    // one about Y.
    EXPECT_NEAR(glm::angle(frozen.transform().rotation()), 0.0f, 1e-4);
}

TEST_F(Bodies, AKinematicBodyMovedByItsTransformPushesADynamicOne) {
    auto& pusher = crate("pusher", Vec3(0, 0, 0));
    pusher.setKinematic(true);
    // The facing sides start 0.5 m apart: the pusher ends at x = 0.5 and the crate begins at x =
    // 1.
    auto& pushed = crate("pushed", Vec3(1.5f, 0, 0));
    pushed.setUseGravity(false);
    for (int i = 0; i < 30; ++i) {
        // 0.05 m a step closes the gap in 10 steps; the other 20 carry the pusher to x = 1.5,
        // which should shove the crate to about x = 2.5.
        pusher.transform().translate(Vec3(0.05f, 0, 0), Space::World);
        steps(1);
    }
    EXPECT_GT(pushed.transform().position().x, 2.2f) << "the crate was shoved ahead";
    // Touching unit cubes have centres 1 m apart, so 0.9 allows a slight overlap.
    EXPECT_GT(pushed.transform().position().x - pusher.transform().position().x, 0.9f) << "not passed through";
}

TEST_F(Bodies, VelocityAndForcesSetBeforeTheBodyJoinsTheWorldAreKept) {
    auto o = world().makeDetached("shell");
    auto& rb = o->addComponent<Rigidbody>();
    rb.setUseGravity(false);
    // Set while the object is still detached, so the value has to be held until the body enters
    // the simulation.
    rb.setVelocity(Vec3(0, 0, 3));
    o->addComponent<SphereCollider>().setTrigger(true);
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(o));
    world().adopt(std::move(roots));
    // One second at 3 m/s gives the 3 m expected below.
    steps(50);
    EXPECT_NEAR(rb.transform().position().z, 3.0f, 1e-3) << "a body of triggers only still flies";
}

} // namespace
} // namespace fl::test

namespace fl::test {
namespace {

class CarriedBodies : public PhysicsFixture {};

TEST_F(CarriedBodies, ABodyPlacedByCodeEveryStepBuildsUpNoSpeedButOnePlacedOnceFliesOn) {
    auto& carried = box("carried", Vec3(0, 1, 0));
    auto& rb = carried.gameObject().addComponent<Rigidbody>();
    for (int i = 0; i < 100; ++i) {
        carried.transform().setPosition(Vec3(0.01f * static_cast<float>(i), 1, 0)); // walked along, held up
        steps(1);
    }
    // Left to fall for 2 s the body would reach about -19.6 m/s, so a small value means that the
    // repeated placing cancels the build-up.
    EXPECT_GT(rb.velocity().y, -0.5f) << "gravity did not build up over 2 s of carrying";
    EXPECT_NEAR(carried.transform().position().y, 1.0f, 0.01f);

    auto& shot = box("shot", Vec3(0, 10, 0), Vec3(0.1f));
    auto& srb = shot.gameObject().addComponent<Rigidbody>();
    srb.setUseGravity(false);
    srb.setVelocity(Vec3(0, 0, 20));
    steps(2);
    shot.transform().setPosition(Vec3(0, 10, 5)); // moved to a hit point once
    steps(1);
    // Two steps in a row now see a transform write, one of position and one of rotation, and this
    // must not be taken for carrying, which would cost the shot its speed.
    shot.transform().setRotation(math::fromEuler(Vec3(0, 90, 0))); // turned along its flight
    steps(1);
    EXPECT_NEAR(srb.velocity().z, 20.0f, 1e-3) << "still flying";
}

} // namespace
} // namespace fl::test
