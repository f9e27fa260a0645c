/*
 * Drives a FreeLookCam over simulated frames and checks where it sits, how it follows a new
 * target, how look input turns it and what it does with no target. Each test starts with the rig
 * aimed at an enemy at (10, 0, 20), but the camera is placed only once a frame runs.
 */
#include "support/EngineFixture.h"

#include "platform/camera/CameraLibrary.h"
#include "platform/camera/FreeLookCam.h"

#include <cmath>

namespace fl::test {
namespace {

class Rig : public EngineFixture {
protected:
    void SetUp() override {
        registerCameraLibrary();
        EngineFixture::SetUp();
        dt = 0.05;
        enemy = &world().create("Enemy");
        enemy->transform().setPosition({10, 0, 20});
        auto& cam = world().create("FollowCam");
        rig = &cam.addComponent<FreeLookCam>();
        rig->setTarget(&enemy->transform());
    }
    static void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    // The point the camera looks at: the pivot raised by the rig's height. The distance is
    // measured from here, not from the target's feet.
    Vec3 focus() const { return rig->pivot() + Vec3(0, rig->height, 0); }
    GameObject* enemy = nullptr;
    FreeLookCam* rig = nullptr;
};

TEST_F(Rig, SitsBehindAndAboveItsTargetLookingAtIt) {
    frame();
    const Transform& cam = rig->transform();
    expectNear(rig->pivot(), {10, 0, 20}); // the first target is taken at once
    EXPECT_NEAR(glm::length(focus() - cam.position()), rig->distance, 1e-3f);
    EXPECT_GT(cam.position().y, focus().y) << "pitched down, so above the point it looks at";
    EXPECT_LT(cam.position().z, 20.0f) << "facing +Z, so behind the target";
    expectNear(cam.forward(), glm::normalize(focus() - cam.position()));
}

TEST_F(Rig, GlidesToANewTargetAtItsMoveSpeedInGameTime) {
    frame();
    auto& next = world().create("NextEnemy");
    next.transform().setPosition({10, 0, 30});
    rig->setTarget(&next.transform());
    // The target jumps 10 units along Z, so after one second the pivot should be near 20 + 10 x
    // 0.950 = 29.50.
    advance(1.0);
    // 1 - e^(-3 per second x 1 s) of the way, whatever the frame length.
    EXPECT_NEAR(rig->pivot().z, 20.0f + 10.0f * (1.0f - std::exp(-3.0f)), 1e-3f);
    // With game time stopped the glide must stop too, although frames still run.
    clock().timeScale = 0.0f;
    const Vec3 held = rig->transform().position();
    advance(1.0);
    expectNear(rig->transform().position(), held);
    clock().timeScale = 1.0f;
    // Four seconds of game time in all leave 10 x e^-12 of the gap, far below the tolerance of
    // 0.01.
    advance(3.0);
    expectNear(rig->pivot(), {10, 0, 30}, 1e-2f);
}

TEST_F(Rig, LookInputTurnsAboutTheTargetWithinTheTiltLimits) {
    frame();
    const float yaw = rig->yaw();
    rig->look(10.0f, 0.0f);
    frame();
    // Ten units of look input turn the rig 15 degrees, which is 1.5 degrees a unit.
    EXPECT_NEAR(rig->yaw(), yaw + 15.0f, 1e-3f);
    EXPECT_NEAR(glm::length(focus() - rig->transform().position()), rig->distance, 1e-3f) << "still at its distance";
    // Negative vertical input raises the pitch. The input is far beyond the range, so each
    // direction must end exactly on its limit.
    rig->look(0.0f, -1000.0f);
    frame();
    EXPECT_FLOAT_EQ(rig->pitch(), rig->tiltMax);
    rig->look(0.0f, 1000.0f);
    frame();
    EXPECT_FLOAT_EQ(rig->pitch(), rig->tiltMin);
}

TEST_F(Rig, WithoutATargetItStaysWhereItIs) {
    rig->setTarget(nullptr);
    rig->transform().setPosition({1, 2, 3});
    frames(5);
    expectNear(rig->transform().position(), {1, 2, 3});
    world().destroy(*enemy);
    rig->setTarget(nullptr);
    frames(2);
    EXPECT_TRUE(logged().empty());
}

} // namespace
} // namespace fl::test
