// The orbit camera held behind its target, the free camera driven by keys,
// wheel and mouse, and the props that spin or are held upright.
#include "EventsScene.h"

#include "game/events/OrbitCam.h"
#include "platform/core/Math.h"
#include "platform/input/InputSubsystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/PlatformEvent.h"

namespace game::test {
namespace {

void expectNear(const fl::Vec3& a, const fl::Vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class CamerasTest : public EventsScene {
protected:
    void SetUp() override {
        EventsScene::SetUp();
        load("Cameras");
    }
    fl::Transform& at(const std::string& name) { return object(name).transform(); }
    fl::InputSubsystem& input() { return *fl::InputSubsystem::current(); }
};

TEST_F(CamerasTest, TheOrbitCameraSitsBehindItsTargetAndTheOneWithoutATargetStays) {
    frame();
    const fl::Vec3 target{4, 1, 10};
    const fl::Quat placed = fl::math::fromEuler({30, 45, 0});
    expectNear(at("Orbit").position(), target + placed * fl::Vec3(0, 0, -6), 1e-4f, "orbit");
    EXPECT_NEAR(glm::dot(at("Orbit").forward(), glm::normalize(target - at("Orbit").position())), 1.0f, 1e-5f);
    EXPECT_TRUE(component<fl::Rigidbody>("Orbit").freezeRotation());
    // The target moves; the camera keeps its place relative to it.
    place("Target", {14, 1, 10});
    frame();
    expectNear(at("Orbit").position(), fl::Vec3(14, 1, 10) + placed * fl::Vec3(0, 0, -6), 1e-4f, "followed");

    expectNear(at("Unaimed").position(), {1, 2, 3}, 1e-6f, "unaimed");
    expectNear(at("Unaimed").eulerAngles(), {10, 20, 0}, 1e-3f, "unaimed angles");
}

TEST(OrbitCamClampAngle, BringsTheAngleWithinOneTurnThenClamps) {
    struct Row { float angle, min, max, expected; };
    for (const Row r : {Row{-370, -400, 400, -10}, Row{370, -400, 400, 10}, Row{100, -20, 80, 80},
                        Row{-30, -20, 80, -20}, Row{45, -20, 80, 45}, Row{725, 0, 720, 365}})
        EXPECT_FLOAT_EQ(OrbitCam::ClampAngle(r.angle, r.min, r.max), r.expected) << r.angle;
}

TEST_F(CamerasTest, TheFreeCameraSlidesOnArrowKeysDolliesOnTheWheelAndTurnsWhileDragged) {
    frame();
    input().key("Right", true);
    advance(1.0);
    input().key("Right", false);
    input().key("Up", true);
    advance(0.5);
    input().key("Up", false);
    frame();
    expectNear(at("FreeCam").position(), {2, 2, 1}, 0.05f, "after the arrow keys");

    // One frame of wheel moves it up and forward alike, whatever the frame time.
    input().axis("Mouse ScrollWheel", 0.5f);
    frame();
    input().axis("Mouse ScrollWheel", 0.0f);
    frame();
    expectNear(at("FreeCam").position(), {2, 3, 2}, 0.05f, "after the wheel");

    // Mouse movement turns it only while the button is held.
    input().axis("Mouse X", 1.0f);
    input().axis("Mouse Y", 1.0f);
    advance(0.5);
    expectNear(at("FreeCam").eulerAngles(), {0, 0, 0}, 1e-3f, "without the button");
    fl::PlatformEvent down;
    down.type = fl::PlatformEvent::Type::MouseDown;
    down.button = 0;
    input().handle(down);
    advance(1.0);
    // Yaw 100 degrees a second; pitch up to its 45 degree limit.
    const fl::Vec3 angles = at("FreeCam").localEulerAngles();
    EXPECT_NEAR(angles.y, 100.0f, 2.0f);
    EXPECT_NEAR(angles.x, 315.0f, 1e-3f);
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f);
}

TEST_F(CamerasTest, PropsSpinAndVehiclesAreHeldUpright) {
    frame();
    advance(0.5 - dt);
    // 90 degrees a second about its own vertical, twice over.
    EXPECT_NEAR(at("Spinner").localEulerAngles().y, 90.0f, 1e-2f);
    expectNear(at("Lorry").localEulerAngles(), {0, 30, 0}, 1e-3f, "lorry");
    expectNear(at("Tram").localEulerAngles(), {0, 90, 0}, 1e-3f, "tram");
}

} // namespace
} // namespace game::test
