// The player's controls on the rifle range: looking, the kick and the
// breath, the body walking, falling and stopping at a wall, the look
// settings, pause with the pointer let go, and the touch buttons.
#include "RifleRange.h"

#include "game/weapons/ControlSettings.h"
#include "platform/core/Clock.h"
#include "platform/input/InputSubsystem.h"
#include "platform/input/VirtualButton.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/weaponkit/CharacterBody.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class PlayerControls : public RifleRange {
protected:
    fl::Transform& body() { return object("Player").transform(); }
    // The settings are read at start, so a test that has stored new ones loads the scene again.
    // The tests fetch look() afresh afterwards instead of keeping a reference across the load.
    void reload() {
        load("RifleRange");
        frames(2);
    }
};

TEST_F(PlayerControls, LookAxesTurnTheBodyAndPitchTheViewWithinTheLimit) {
    // "Mouse X" of 26 / 25 turns one degree a frame at the standard sensitivity.
    input().setAxis("Mouse X", 26.0f / 25.0f, fl::input_source::kScript);
    frames(30);
    input().setAxis("Mouse X", 0.0f, fl::input_source::kScript);
    // With the axis back at zero, one more frame shows that the turn stops with it: 30 frames of
    // one degree stay at 30.
    frame();
    EXPECT_NEAR(look().yaw(), 30.0f, 1e-3f);
    EXPECT_NEAR(body().eulerAngles().y, 30.0f, 1e-3f) << "the body turns, so moving follows the view";
    input().setAxis("Mouse Y", 50.0f, fl::input_source::kScript);
    // 50 / 1.04 is about 48 degrees a frame, so two frames reach the limit; the way back over 160
    // degrees takes four.
    frames(10);
    EXPECT_FLOAT_EQ(look().pitch(), -80.0f) << "looking up stops at the limit";
    input().setAxis("Mouse Y", -50.0f, fl::input_source::kScript);
    frames(20);
    EXPECT_FLOAT_EQ(look().pitch(), 80.0f);
    input().setAxis("Mouse Y", 0.0f, fl::input_source::kScript);
    // Placed by someone else (a start marker, a cut scene), the body keeps
    // the heading it was given.
    body().setRotation(fl::math::fromEuler({0, 135, 0}));
    // A few frames are run to show that the controller takes over the new heading and does not
    // turn the body back to its own.
    frames(3);
    EXPECT_NEAR(look().yaw(), 135.0f, 1e-3f);
    EXPECT_NEAR(body().eulerAngles().y, 135.0f, 1e-3f);
    EXPECT_NEAR(look().rotationDif.y, 0.0f, 1e-3f) << "a placement is no turn";
}

TEST_F(PlayerControls, AFingerDraggedOnTheGameViewLooksAround) {
    fl::InputSubsystem& touch = *fl::InputSubsystem::current();
    fl::PlatformEvent e;
    e.type = fl::PlatformEvent::Type::TouchDown;
    // The same event object is sent for down, move and up, so the finger's number stays the same
    // and the three make one drag.
    e.finger = 3;
    e.position = {640, 200}; // open sky above the crosshair, on no control
    touch.handle(e);
    frame();
    e.type = fl::PlatformEvent::Type::TouchMove;
    e.position = {640 + 104, 200};
    touch.handle(e);
    frame();
    // 104 pixels at 0.05 a pixel are 5.2 look units: 5 degrees.
    EXPECT_NEAR(look().yaw(), 5.0f, 1e-3f);
    e.type = fl::PlatformEvent::Type::TouchUp;
    touch.handle(e);
    frames(2);
    EXPECT_NEAR(look().yaw(), 5.0f, 1e-3f) << "still once the finger is lifted";
}

TEST_F(PlayerControls, AKickLosesATwentiethOfWhatIsLeftEveryFrame) {
    look().Stun(10.0f);
    frame();
    EXPECT_FLOAT_EQ(look().stun(), 9.5f);
    // Each frame keeps 0.95 of the kick: 10, 9.5, 9.025. The lift is a negative pitch, which the
    // Euler angle below shows as 360 - 9.025 = 350.975.
    frame();
    EXPECT_FLOAT_EQ(look().stun(), 9.025f);
    // The view is lifted by what is left.
    EXPECT_NEAR(object("Player/PlayerCamera").transform().localEulerAngles().x, 360.0f - 9.025f, 1e-3f);
}

TEST_F(PlayerControls, HoldingBreathCalmsTheScopeSwayAndTheDriverWinsOverTheHoldBreathControl) {
    Gun& rifle = sniper();
    handler().Zoom();
    frames(2);
    // The factor is 1 at full sway and 0 for a view held still.
    EXPECT_FLOAT_EQ(look().swayFactor(), 1.0f);
    const fl::Vec3 a = object("Player/PlayerCamera").transform().localEulerAngles();
    frames(20);
    const fl::Vec3 b = object("Player/PlayerCamera").transform().localEulerAngles();
    EXPECT_GT(glm::length(a - b), 0.01f) << "the zoomed view wanders";
    input().pressKey("LeftShift", fl::input_source::kScript);
    advance(0.6);
    EXPECT_FLOAT_EQ(look().swayFactor(), 0.0f);
    const fl::Vec3 c = object("Player/PlayerCamera").transform().localEulerAngles();
    frames(20);
    EXPECT_LT(glm::length(object("Player/PlayerCamera").transform().localEulerAngles() - c), 1e-4f) << "held still";
    input().releaseKey("LeftShift", fl::input_source::kScript);
    // A target set through the handler lasts until the next frame, when the driver, finding
    // neither the key nor the button down, writes 1 again.
    handler().HoldBreath(0);
    frame();
    EXPECT_FLOAT_EQ(look().breathTarget(), 1.0f) << "the driver sets the target every frame";
    input().pressButton("HoldBreath", fl::input_source::kScript);
    frame();
    EXPECT_FLOAT_EQ(look().breathTarget(), 0.0f) << "the on-screen breath button holds it";
    EXPECT_TRUE(rifle.Zooming);
}

TEST_F(PlayerControls, TheBodyFallsToTheGroundWalksAtItsSpeedAndStopsAtAWall) {
    body().setPosition({0, 3, 20});
    // The body was moved through its transform, so the physics world has to be told before the
    // fall is simulated.
    fl::Physics::syncTransforms();
    advance(1.5);
    EXPECT_NEAR(body().position().y, 0.0f, 0.1f) << "fell to the ground";
    const float z0 = body().position().z;
    input().setAxis("Vertical", 1.0f, fl::input_source::kScript);
    advance(1.0);
    EXPECT_NEAR(body().position().z - z0, 4.0f, 0.2f) << "4 m/s at full stick";
    // The body starts at z = 20 and is near 24 after the first second. The 5.3 m left to 29.3 take
    // about 1.3 s at 4 m/s, so three more seconds press it against the wall.
    advance(3.0);
    input().setAxis("Vertical", 0.0f, fl::input_source::kScript);
    // The wall's near face is at z = 29.7; the capsule's radius is 0.4.
    EXPECT_NEAR(body().position().z, 29.3f, 0.15f) << "stopped at the wall";
    EXPECT_NEAR(body().position().y, 0.0f, 0.1f);
    input().pressButton("X", fl::input_source::kScript);
    // Ten frames, about a sixth of a second, catch the body while it is still in the air.
    frames(10);
    input().releaseButton("X", fl::input_source::kScript);
    EXPECT_GT(body().position().y, 0.3f) << "jumped";
    advance(1.5);
    EXPECT_NEAR(body().position().y, 0.0f, 0.1f) << "and landed";
}

TEST_F(PlayerControls, LookSensitivityAndInvertedLookAreReadFromTheSettingsAtStart) {
    EXPECT_FLOAT_EQ(look().lookSensitivity, 1.0f) << "the standard feel without stored keys";
    // The setting is stored in percent: 200 gives 2.0.
    fl::prefs::setInt(controls::kLookSensitivity, 200);
    fl::prefs::setInt(controls::kInvertLook, 1);
    reload();
    EXPECT_FLOAT_EQ(look().lookSensitivity, 2.0f);
    EXPECT_TRUE(look().invertLook);
    // 1.04 is one degree at the standard sensitivity and two at double, so five frames give 10.
    // Inverting makes the pitch positive, which is down.
    input().setAxis("Mouse Y", 26.0f / 25.0f, fl::input_source::kScript);
    frames(5);
    EXPECT_NEAR(look().pitch(), 10.0f, 1e-3f) << "pushing up looks down, twice as fast";
    // Taken as percent this would be 1000, and it is held to 4.
    fl::prefs::setInt(controls::kLookSensitivity, 100000);
    reload();
    EXPECT_FLOAT_EQ(look().lookSensitivity, 4.0f) << "a stored value out of range is held to the fastest";
}

TEST_F(PlayerControls, PauseLetsThePointerGoAndStopsTheGunsUntilResumed) {
    frame();
    EXPECT_TRUE(fl::Screen::pointerCaptured()) << "held while playing";
    tapKey("Escape");
    EXPECT_FLOAT_EQ(fl::Time::timeScale(), 0.0f);
    EXPECT_TRUE(object("PanelCanvas/PausePanel").activeSelf());
    frame();
    EXPECT_FALSE(fl::Screen::pointerCaptured()) << "let go for the pause panel";
    input().pressButton("RT", fl::input_source::kScript);
    // Counted in frames because game time stands still at a time scale of 0.
    frames(3);
    input().releaseButton("RT", fl::input_source::kScript);
    EXPECT_EQ(roundsInFlight(), 0) << "no shot while paused";
    tapButton("Pause");
    EXPECT_FLOAT_EQ(fl::Time::timeScale(), 1.0f);
    frame();
    EXPECT_TRUE(fl::Screen::pointerCaptured());
}

TEST_F(PlayerControls, TheTouchButtonsPublishTheRiflesNames) {
    struct Case {
        const char* path;
        const char* name;
    };
    // These are the names the tests press through VirtualInput, so a button publishing another
    // name would no longer reach the control it stands for.
    for (const Case c : {Case{"MainCanvas/ShooterCanvas/FireButton", "RT"}, Case{"MainCanvas/ShooterCanvas/ZoomButton", "RB"},
                         Case{"MainCanvas/ShooterCanvas/ReloadButton", "LB"}, Case{"MainCanvas/ShooterCanvas/JumpButton", "X"},
                         Case{"MainCanvas/ShooterCanvas/BreathButton", "HoldBreath"}})
        EXPECT_EQ(component<fl::VirtualButton>(c.path).buttonName, c.name) << c.path;
}

} // namespace
} // namespace game::test
