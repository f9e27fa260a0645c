// Virtual axes and buttons, desktop controls, the on-screen stick and
// buttons, and script input, headless; then a script pressing a UI button
// through the game binary.
#include "platform/ui/UiFixture.h"

#include "platform/input/DesktopControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputManager.h"
#include "platform/input/VirtualButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Slider.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

namespace fl::test {
namespace {

class InputTest : public UiFixture {
protected:
    // The registry that controls publish to. Tests use it to play a control themselves, passing a
    // number of their own as the source.
    VirtualInput& reg() { return input_->registry(); }
    // Keeps the three states together, so one comparison checks a whole frame and a failure in any
    // of them shows.
    struct Flags {
        bool held, down, up;
        bool operator==(const Flags&) const = default;
    };
    Flags flags(const std::string& name) { return {Input::getButton(name), Input::getButtonDown(name), Input::getButtonUp(name)}; }

    // A stick in the bottom-left corner (pixels 100..300 x 420..620) and a
    // fire button at the bottom right (pixels 1080..1180 x 520..620).
    void loadControls() {
        // Positions count upwards from the anchor while pixels count down from the top of a 1280 x
        // 720 screen. Move, 200 up from the bottom edge, is centred on pixel y 720 - 200 = 520.
        // Fire sits at x 1280 - 150 = 1130 and y 570, and Look is centred on (680, 520).
        loadOk(R"({"objects": [{"name": "Controls", "components": [{"type": "Canvas"}], "children": [
          {"name": "Move", "transform": {"position": [200, 200, 0]},
           "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 200]},
                          {"type": "VirtualJoystick", "movementRange": 50}]},
          {"name": "Look", "transform": {"position": [-600, 200, 0]},
           "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [100, 100]},
                          {"type": "VirtualJoystick", "horizontalAxis": "h2", "verticalAxis": "v2"}]},
          {"name": "Fire", "transform": {"position": [-150, 150, 0]},
           "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [100, 100]},
                          {"type": "VirtualButton", "buttonName": "RT"}]}]}]})");
        frame();
    }
};

// A press and a later release pass through four states, written as held, down, up: the first frame
// gives held and down, the next held alone, the release up alone, and the frame after that
// nothing. Input and InputManager must agree at each stage.
TEST_F(InputTest, ButtonFlagsLastExactlyOneFrame) {
    input_->button("Attack", true); // between frames: counts from the next frame
    EXPECT_EQ(flags("Attack"), (Flags{false, false, false}));
    frame();
    EXPECT_EQ(flags("Attack"), (Flags{true, true, false}));
    EXPECT_TRUE(InputManager::getButtonDown("Attack"));
    frame();
    EXPECT_EQ(flags("Attack"), (Flags{true, false, false}));
    EXPECT_TRUE(InputManager::getButtonAny("Attack"));
    input_->button("Attack", false);
    frame();
    EXPECT_EQ(flags("Attack"), (Flags{false, false, true}));
    EXPECT_TRUE(InputManager::getButtonUp("Attack"));
    frame();
    EXPECT_EQ(flags("Attack"), (Flags{false, false, false}));
    EXPECT_FALSE(InputManager::getButtonAny("Attack"));

    // Down and up before the same frame: one frame with both flags, not held.
    input_->button("Zoom", true);
    input_->button("Zoom", false);
    frame();
    EXPECT_EQ(flags("Zoom"), (Flags{false, true, true}));
}

TEST_F(InputTest, AButtonHeldBySeveralSourcesGoesUpWithTheLastOrWhenReleased) {
    input_->button("RT", true);
    // A second source, 77, presses the same button, so it now has two holders. Letting go of the
    // first is no release, and no up flag may appear.
    reg().pressButton("RT", 77);
    frame();
    input_->button("RT", false);
    frame();
    EXPECT_EQ(flags("RT"), (Flags{true, false, false})); // the on-screen button still holds it
    // setReleased lets go for all sources at once, even though 77 has not lifted. The up flag
    // belongs to this frame, and the late release from 77 must not raise it a second time.
    reg().setReleased("RT");                              // the game stops a held fire
    frame();
    EXPECT_EQ(flags("RT"), (Flags{false, false, true}));
    reg().releaseButton("RT", 77); // the finger lifts later: nothing more happens
    frame();
    EXPECT_EQ(flags("RT"), (Flags{false, false, false}));
}

TEST_F(InputTest, AxesTakeTheStrongestSource) {
    input_->axis("Horizontal", 0.25f);
    // Strength is the size of the value without its sign, and the sign is kept: -0.75 beats 0.25.
    // When source 42 goes back to 0, the weaker 0.25 comes through again.
    reg().setAxis("Horizontal", -0.75f, 42);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -0.75f);
    EXPECT_FLOAT_EQ(InputManager::getAxisRaw("Horizontal"), -0.75f);
    reg().setAxis("Horizontal", 0.0f, 42);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0.25f);
    // An axis that nothing has published reads as 0 instead of failing.
    EXPECT_FLOAT_EQ(Input::getAxis("Unknown"), 0.0f);
}

TEST_F(InputTest, JoystickPublishesItsAxesWhileDragged) {
    loadControls();
    struct Case { Vec2 to; Vec2 expect; };
    // Centre of the move stick: (200, 520) pixels; 50 pixels is full deflection.
    const Case cases[] = {{{250, 520}, {1, 0}}, {{200, 470}, {0, 1}}, {{175, 545}, {-0.5f, -0.5f}}, {{400, 520}, {1, 0}},
                          {{300, 420}, {0.70710677f, 0.70710677f}}};
    // The finger lands on the centre of the stick. The cases then move this same finger without
    // lifting it, so each result depends on where the finger is and not on the case before.
    finger(PlatformEvent::Type::TouchDown, 7, {200, 520});
    frame();
    for (const auto& c : cases) {
        finger(PlatformEvent::Type::TouchMove, 7, c.to);
        frame();
        EXPECT_NEAR(Input::getAxisRaw("Horizontal"), c.expect.x, 1e-4f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(Input::getAxisRaw("Vertical"), c.expect.y, 1e-4f) << c.to.x << "," << c.to.y;
    }
    // A second finger works the look stick and the fire button at the same time.
    finger(PlatformEvent::Type::TouchDown, 8, {1100, 540});
    frame();
    EXPECT_EQ(flags("RT"), (Flags{true, true, false}));
    // Finger 7 sent nothing during this frame, yet the stick keeps its last deflection; the second
    // finger must not disturb it.
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0.70710677f);
    EXPECT_EQ(Input::touchCount(), 0); // both fingers are on controls, not on the game view
    // Lifting the fingers has to return both axes to 0 and release the button, since neither
    // control hears from its finger again.
    finger(PlatformEvent::Type::TouchUp, 7, {300, 420});
    finger(PlatformEvent::Type::TouchUp, 8, {1100, 540});
    frame();
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(flags("RT"), (Flags{false, false, true}));

    // A finger on the game view is a touch.
    finger(PlatformEvent::Type::TouchDown, 9, {640, 100});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    // The finger went down at pixel y 100 from the top, which is 720 - 100 = 620 from the bottom.
    EXPECT_EQ(Input::touches()[0].position, Vec2(640, 620)); // from the bottom left
}

TEST_F(InputTest, DisablingAControlLetsGoOfWhatItPublished) {
    loadControls();
    finger(PlatformEvent::Type::TouchDown, 1, {1100, 540});
    finger(PlatformEvent::Type::TouchDown, 2, {250, 520});
    frame();
    EXPECT_TRUE(Input::getButton("RT"));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    // No finger is lifted here. Hiding the canvas must release the button and zero the axis by
    // itself, or both would stay as they were while the controls are out of sight.
    world().find("Controls")->setActive(false);
    frame();
    EXPECT_FALSE(Input::getButton("RT"));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, DesktopControlsPublishTheGameNames) {
    // Sends a key event without running a frame, so several keys can go down together and be seen
    // by the same frame.
    auto key = [&](const std::string& k, bool down) {
        PlatformEvent e;
        e.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
        e.name = k;
        send(e);
    };
    key("W", true);
    key("D", true);
    key("Space", true);
    key("LeftShift", true);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    EXPECT_TRUE(Input::getButton("X"));
    EXPECT_TRUE(Input::getKey("LeftShift"));
    // D is still held, so its +1 and the -1 from A add up to 0. Letting go of W returns the other
    // axis to 0.
    key("A", true); // left and right together cancel
    key("W", false);
    frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.0f);

    // The gamepad: the right trigger fires, B is the back key, the stick moves.
    PlatformEvent pad;
    pad.type = PlatformEvent::Type::PadAxis;
    pad.name = "RightTrigger";
    pad.value = 0.9f;
    send(pad);
    pad.name = "LeftY";
    pad.value = -0.6f;
    send(pad);
    pad.type = PlatformEvent::Type::PadButtonDown;
    pad.name = "B";
    send(pad);
    frame();
    // A single trigger drives two names, RT and Attack. B arrives as a key, so it is read with
    // getKeyDown and not as a button.
    EXPECT_TRUE(Input::getButtonDown("RT"));
    EXPECT_TRUE(Input::getButton("Attack"));
    EXPECT_TRUE(Input::getKeyDown("Escape"));
    // The stick's value passes through with its sign unchanged, and no key is pushing this axis
    // any more.
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), -0.6f);

    // Losing focus lets go of everything held.
    PlatformEvent lost;
    // LeftShift, the trigger and the stick are all still held at this point and none sends a
    // release. This one event must clear them, as the window may not receive their releases while
    // it is out of focus.
    lost.type = PlatformEvent::Type::FocusLost;
    send(lost);
    frame();
    EXPECT_FALSE(Input::getButton("Attack"));
    EXPECT_FALSE(Input::getKey("LeftShift"));
    EXPECT_FLOAT_EQ(Input::getAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, TheGamepadsShouldersAndXPressTheButtonsTheyAreNamedAfter) {
    struct Case {
        const char* padButton;
        const char* button;
    };
    // X and A on the pad both press the button X. Each case is released and given a frame before
    // the next begins, because getButtonDown needs a new press and would stay false for a button
    // that is still held.
    for (const Case c : {Case{"RightShoulder", "RB"}, Case{"LeftShoulder", "LB"}, Case{"X", "X"}, Case{"A", "X"},
                         Case{"Start", "Pause"}}) {
        PlatformEvent pad;
        pad.type = PlatformEvent::Type::PadButtonDown;
        pad.name = c.padButton;
        send(pad);
        frame();
        EXPECT_TRUE(Input::getButtonDown(c.button)) << c.padButton;
        // The name is left from the press, so the release goes to the same pad button.
        pad.type = PlatformEvent::Type::PadButtonUp;
        send(pad);
        frame();
        EXPECT_FALSE(Input::getButton(c.button)) << c.padButton;
    }
}

TEST_F(InputTest, ACapturedPointerFiresWhateverControlLiesUnderIt) {
    loadControls();
    // Over the fire button a free pointer presses the control ...
    mouse(PlatformEvent::Type::MouseDown, {1100, 540});
    frame();
    // Attack tells the two cases apart. RT is also the name of the on-screen button, so it would
    // be pressed either way.
    EXPECT_FALSE(Input::getButton("Attack"));
    // The free click is finished before the pointer is captured, so the press that follows is a
    // new one.
    mouse(PlatformEvent::Type::MouseUp, {1100, 540});
    frame();
    // ... and a captured one is the player's aim: the left button fires.
    Screen::setPointerCaptured(true);
    mouse(PlatformEvent::Type::MouseDown, {1100, 540});
    frame();
    EXPECT_TRUE(Input::getButton("Attack"));
    EXPECT_TRUE(Input::getButton("RT"));
    mouse(PlatformEvent::Type::MouseUp, {1100, 540});
    frame();
    // The capture is set on Screen and not on the fixture, so the test turns it off itself.
    Screen::setPointerCaptured(false);
    EXPECT_FALSE(Input::getButton("Attack"));
}

// A HUD fire button under the pointer, and an objective card (a panel:
// GO at pixels 390..590 x 320..400, its default; BACK at 690..890) that a
// recorder slider shows the presses of: GO sets 42, BACK 7.
class PanelTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // Fire covers the whole 1280 x 720 screen, so each click in these tests has a HUD button
        // under it. The card starts hidden, and its buttons sit 150 pixels left and right of the
        // centre: GO is centred at 640 - 150 = 490. Both values it can write, 42 and 7, lie within
        // the slider's maximum of 100 and are stored unclipped.
        loadOk(R"({"objects": [
          {"id": "bar", "name": "Bar", "components": [{"type": "Slider", "maxValue": 100}]},
          {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
            {"name": "Fire", "components": [{"type": "RectTransform", "sizeDelta": [1280, 720]}, {"type": "VirtualButton", "buttonName": "Zoom"}]}]},
          {"name": "Cards", "components": [{"type": "Canvas"}], "children": [
            {"name": "Card", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [700, 300]}, {"type": "UiPanel", "defaultButton": "@go"}],
             "children": [
              {"id": "go", "name": "Go", "transform": {"position": [-150, 0, 0]},
               "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
                              {"type": "Button", "onClick": [{"object": "@bar", "component": "Slider", "op": "setValue", "argument": 42}]}]},
              {"name": "Back", "transform": {"position": [150, 0, 0]},
               "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
                              {"type": "Button", "onClick": [{"object": "@bar", "component": "Slider", "op": "setValue", "argument": 7}]}]}]}]}]})");
        Screen::setPointerCaptured(true); // the game is playing
        frame();
    }
    void TearDown() override {
        // The capture has to be undone here, before the base tear-down, or the next test would
        // begin with a captured pointer.
        Screen::setPointerCaptured(false);
        InputTest::TearDown();
    }
    // The value tells which button was pressed last: 42 for GO, 7 for BACK, and 0 for none since
    // resetBar().
    float bar() { return world().find("Bar")->getComponent<Slider>()->value(); }
    void resetBar() { world().find("Bar")->getComponent<Slider>()->setValue(0); }
    // Runs a frame after the change, so pointer capture and focus have followed the card by the
    // time it returns.
    void card(bool shown) {
        world().find("Cards")->transform().find("Card")->gameObject().setActive(shown);
        frame();
    }
    // Press and release go out before a single frame, as in a click shorter than a frame.
    void click(Vec2 at) {
        mouse(PlatformEvent::Type::MouseDown, at);
        mouse(PlatformEvent::Type::MouseUp, at);
        frame();
    }
    // Runs no frame, so a caller can queue a whole series of presses for one frame.
    void event(PlatformEvent::Type type, const std::string& name) {
        PlatformEvent e;
        e.type = type;
        e.name = name;
        send(e);
    }
    // The delta is sent beside the position. A captured pointer is read as movement, and the look
    // axes follow this delta.
    void moveBy(Vec2 delta) {
        PlatformEvent e;
        e.type = PlatformEvent::Type::MouseMove;
        e.position = Vec2(640, 360) + delta;
        e.delta = delta;
        send(e);
        frame();
    }
};

TEST_F(PanelTest, InPlayThePointerIsCapturedAndItsClicksAndMovesAreThePlayers) {
    EXPECT_TRUE(Screen::pointerCaptured());
    click({490, 360});
    EXPECT_TRUE(Input::getButtonDown("Attack")) << "a quick click between frames still fires";
    EXPECT_FALSE(Input::getButton("Zoom")) << "not the HUD button under it";
    moveBy({20, -10});
    // Ten pixels count as 1.0, so 20 to the right gives 2.0. The move of -10 is upwards in pixels
    // and comes out as +1.0 on v2.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("h2"), 2.0f) << "looks without a held button";
    EXPECT_FLOAT_EQ(Input::getAxis("v2"), 1.0f);
}

TEST_F(PanelTest, APanelFreesThePointerAndItsButtonsTakeClicksKeysAndThePad) {
    card(true);
    EXPECT_FALSE(Screen::pointerCaptured());
    // The game still wants the pointer while the card holds it free; this is what lets the capture
    // come back by itself when the card closes.
    EXPECT_TRUE(Screen::pointerWanted());
    moveBy({30, 0});
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f) << "a cursor on its way to a button does not turn the view";
    // This is the centre of GO, and the full-screen HUD button lies under the same point.
    click({490, 360});
    EXPECT_EQ(bar(), 42.0f);
    EXPECT_FALSE(Input::getButton("Attack") || Input::getButtonDown("Attack")) << "a click on a button never fires";

    // The events of one case all go into a single frame, so the focus has to move between them in
    // the order they were sent. For DPadRight, DPadRight, A, the first press puts the focus on GO,
    // the second moves it to BACK, and A then presses BACK, which sets 7.
    struct Case {
        const char* what;
        std::vector<std::pair<PlatformEvent::Type, std::string>> events;
        float bar;
        const char* notPressed; // the game's button the same press must not reach
    };
    using T = PlatformEvent::Type;
    // The cases run in this order on one open card. The case about handing the focus back means
    // something because the case before it pressed BACK: a focus left there would give 7 where 42
    // is expected.
    const Case cases[] = {
        {"Enter presses the default", {{T::KeyDown, "Return"}, {T::KeyUp, "Return"}}, 42, "Jump"},
        {"Space presses the default, not jump", {{T::KeyDown, "Space"}, {T::KeyUp, "Space"}}, 42, "Jump"},
        {"pad A presses the default", {{T::PadButtonDown, "A"}, {T::PadButtonUp, "A"}}, 42, "X"},
        {"the D-pad lands on the default, then moves right; A presses BACK",
         {{T::PadButtonDown, "DPadRight"}, {T::PadButtonDown, "DPadRight"}, {T::PadButtonDown, "A"}}, 7, "SetNextWeapon"},
        {"the arrow keys move the focus as the D-pad does, and do not walk",
         {{T::KeyDown, "Right"}, {T::KeyDown, "Right"}, {T::KeyDown, "Return"}}, 7, "Jump"},
        {"a pressed button hands the focus back to the default", {{T::PadButtonDown, "A"}}, 42, "X"},
        {"a move with nothing that way keeps the focus",
         {{T::PadButtonDown, "DPadRight"}, {T::PadButtonDown, "DPadRight"}, {T::PadButtonDown, "DPadDown"}, {T::KeyDown, "Return"}},
         7, "SetPrevWeapon"},
        {"left from BACK is GO",
         {{T::PadButtonDown, "DPadRight"}, {T::PadButtonDown, "DPadRight"}, {T::PadButtonDown, "DPadLeft"}, {T::KeyDown, "Return"}},
         42, "Jump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, a case that pressed nothing could pass on the value left by the case
        // before it.
        resetBar();
        for (const auto& [type, name] : c.events) event(type, name);
        frame();
        EXPECT_EQ(bar(), c.bar);
        EXPECT_FALSE(Input::getButtonDown(c.notPressed) || Input::getButton(c.notPressed));
        // The right arrow is still down in some cases, so a walk leaking through the panel would
        // show here.
        EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
        // Some cases send presses without releases. Letting go of all the keys and pad buttons
        // used, followed by a frame, makes the presses of the next case new ones.
        for (const char* up : {"Return", "Space", "Right"}) event(T::KeyUp, up);
        for (const char* up : {"A", "DPadRight", "DPadDown", "DPadLeft"}) event(T::PadButtonUp, up);
        frame();
    }
    // Shows that there is a focus to lose, so the null found after closing the card comes from the
    // closing.
    ASSERT_NE(ui_->focused(), nullptr);

    // Closed, the pointer is the player's again and Enter is nobody's.
    card(false);
    EXPECT_TRUE(Screen::pointerCaptured());
    EXPECT_EQ(ui_->focused(), nullptr);
    // The last case left 42 on the bar. From 0, a Space that still reached GO would be noticed,
    // while the same key must now make the player jump.
    resetBar();
    event(T::KeyDown, "Space");
    frame();
    EXPECT_TRUE(Input::getButtonDown("Jump"));
    EXPECT_EQ(bar(), 0.0f);
}

TEST_F(InputTest, APadStickTurnsAsFarInASecondAtAnyFrameRate) {
    PlatformEvent pad;
    pad.type = PlatformEvent::Type::PadAxis;
    pad.name = "RightX";
    pad.value = 0.8f;
    // The stick's position is sent once and holds for all the frames below, at both rates.
    send(pad);
    for (const double rate : {60.0, 15.0}) {
        // A frame turns by the stick's value times 60 times its length. At 60 frames a second that
        // is 0.8 a frame, at 15 it is 3.2, and both add up to 48 over one second. A turn that
        // ignored the frame's length would be four times slower at 15.
        dt = 1.0 / rate;
        float turned = 0;
        for (int i = 0; i < static_cast<int>(rate); ++i) {
            frame();
            turned += Input::getAxis("Mouse X");
        }
        EXPECT_NEAR(turned, 0.8f * 60.0f, 1e-3f) << rate << " frames a second";
        EXPECT_NEAR(Input::getAxis("h2"), 0.8f * 60.0f / static_cast<float>(rate), 1e-4f);
    }
}

TEST_F(InputTest, ScriptKeysDriveTheSameNamesAsTheKeyboard) {
    input_->key("Escape", true);
    input_->key("R", true);
    frame();
    EXPECT_TRUE(Input::getKeyDown("Escape"));
    // Only keys were sent, yet buttons come out, so script keys pass through the same bindings as
    // the keyboard's.
    EXPECT_TRUE(Input::getButtonDown("Reload"));
    EXPECT_TRUE(Input::getButton("LB"));
    input_->key("Escape", false);
    frame();
    EXPECT_TRUE(Input::getKeyUp("Escape"));
    EXPECT_FALSE(Input::getKey("Escape"));
}

TEST_F(InputTest, EveryDesktopBindingNamesAKeyTheWindowSends) {
    // Key names the window produces (PlatformEvent.h), so a binding cannot name a key that never comes.
    auto known = [](const std::string& k) {
        if (k.size() == 1 && (std::isupper(static_cast<unsigned char>(k[0])) || std::isdigit(static_cast<unsigned char>(k[0])))) return true;
        for (const char* n : {"Escape", "Space", "Return", "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl",
                              "RightCtrl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right"})
            if (k == n) return true;
        return false;
    };
    // Three tables name keys: the key bindings, the keys that drive axes, and the keys a pad
    // button stands in for. A misspelt name in any of them would compile and then simply not
    // respond.
    for (const auto& b : DesktopControls::keys()) EXPECT_TRUE(known(b.key)) << b.key;
    for (const auto& b : DesktopControls::keyAxes()) EXPECT_TRUE(known(b.key)) << b.key;
    for (const auto& b : DesktopControls::padButtons())
        for (const auto& k : b.keys) EXPECT_TRUE(known(k)) << k;
}

// Uses no fixture, because the game runs as a separate process and is judged by its exit status
// and the records it prints.
TEST(InputScript, ScriptsClickUiButtonsInTheGameBinary) {
    const std::string dir = tempDir();
    const std::string scenes = dir + "/scenes";
    std::filesystem::create_directories(scenes);
    // The file name has to match the "Menu" passed to --scene, and its folder is the one passed to
    // --scenes.
    writeTempFile("scenes/Menu.scene.json", R"({"objects": [
      {"id": "bar", "name": "Bar", "components": [{"type": "Slider", "maxValue": 100}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "full", "name": "Full", "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button", "onClick": [{"object": "@bar", "component": "Slider", "op": "setValue", "argument": 42}]}]}]}]})");
    // The times set the order: the click on the full-size button sets the bar to 42 before the
    // dump reads it. The click on the bar itself comes later, so its failure cannot affect the
    // dump.
    const std::string script = writeTempFile("click.json", R"({"actions": [
      {"at": 0.1, "do": "click", "object": "@full"},
      {"at": 0.2, "do": "dump", "object": "@bar", "component": "Slider", "fields": ["value"]},
      {"at": 0.3, "do": "click", "object": "@bar"},
      {"at": 0.4, "do": "quit"}]})");
    const RunResult r = runFrontline({"--scenes", scenes, "--scene", "Menu", "--script", script});
    const auto dumps = r.records("dump");
    // Stops here if there is no dump, since the next line reads its first element; the error
    // output is added to the message to show why the run failed.
    ASSERT_EQ(dumps.size(), 1u) << r.err;
    EXPECT_EQ(dumps[0]["values"]["value"], 42);
    // Clicking an object without a Button is a script failure with a clear line.
    EXPECT_EQ(r.status, 1);
    // Exactly one error also means that the earlier click on a real button reported none.
    ASSERT_EQ(r.errors().size(), 1u);
    EXPECT_NE(r.errors()[0].find("object 'Bar' has no Button"), std::string::npos) << r.errors()[0];
}

} // namespace
} // namespace fl::test
