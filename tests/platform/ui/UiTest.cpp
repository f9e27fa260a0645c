// Canvas scaling and layout, sliders, buttons bound by name in scene files,
// presses kept from the game view, the immediate-mode GUI and the service
// overlay, all headless.
#include "platform/ui/UiFixture.h"

#include "platform/core/Behaviour.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/services/AdViews.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/MinimapView.h"
#include "platform/camera/CameraLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fl::test {
namespace {

// Records the operations buttons call.
class Recorder : public Behaviour {
public:
    // Names appear in the order the operations ran, so a test can check order as well as count by
    // comparing the whole vector.
    std::vector<std::string> calls;
    void hit() { calls.push_back("hit"); }
    void hitWith(int n) { calls.push_back("hitWith " + std::to_string(n)); }
    // Throws before recording anything, so a failed call leaves no trace in `calls`.
    void fail() { throw std::runtime_error("broken reaction"); }
    static void describe(Describe<Recorder>& d) {
        // Bindings in the scene text find an operation by the string given here, so renaming one
        // means changing the JSON and the expected error texts too.
        d.op("hit", &Recorder::hit).op("hitWith", &Recorder::hitWith).op("fail", &Recorder::fail);
    }
};

// Draws a label and a texture from onGUI.
class GuiUser : public Behaviour {
public:
    // The order of calls matters to the test: the label comes before setColor, so its glyphs keep
    // the pass's starting tint, and the texture comes last, so it is the final quad in the list.
    void onGUI() override {
        GuiStyle style;
        style.fontSize = 20;
        Gui::label({10, 600, 300, 40}, "FPS:60", style);
        Gui::setColor({1, 0, 0, 0.5f});
        Gui::drawTexture({100, 100, 32, 32}, Texture::white());
    }
};

class UiTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Scene files name components by these strings, so both types have to be registered before
        // a test loads its scene.
        Registry::global().add<Recorder>("Recorder");
        Registry::global().add<GuiUser>("GuiUser");
    }

    // A canvas holding a 200 x 80 button in the middle of the screen
    // (pixels 540..740 x 320..400) bound to `bindings`.
    std::string menu(const std::string& bindings, bool buttonActive = true) {
        // The order of the objects and components is part of the contract: the Recorder is object
        // 0, the Canvas object 1, and the Button component 2 of its child. The load error test
        // spells out that path. `bindings` is pasted in as raw JSON, so it must be a complete
        // array.
        return R"({"objects": [
          {"id": "rec", "name": "Recorder", "components": [{"type": "Recorder"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"id": "play", "name": "Play", "active": )" + std::string(buttonActive ? "true" : "false") + R"(,
             "components": [{"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
                            {"type": "Button", "onClick": )" + bindings + R"(}]}]}]})";
    }
    // Looks the object up anew on each call and dereferences without a check, so it may be used
    // only once a scene holding the Recorder has loaded.
    Recorder& recorder() { return *world().find("Recorder")->getComponent<Recorder>(); }
};

TEST_F(UiTest, CanvasScalesFromTheLandscapeReferenceResolution) {
    struct Case { Vec2 screen; float match; float scale; };
    // The last case shows how the two ratios are blended. 2560 x 720 is twice the reference width
    // and once its height, and a match of 0.5 gives 2^0.5 * 1^0.5 = 1.414, where a plain average
    // would give 1.5. For 1280 x 1440 a match of 0 takes the width's ratio, 1, and a match of 1
    // the height's, 2.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 1.0f},  {{2560, 1440}, 0.5f, 2.0f}, {{1920, 1080}, 0.0f, 1.5f},
        {{1280, 1440}, 0.0f, 1.0f}, {{1280, 1440}, 1.0f, 2.0f}, {{2560, 720}, 0.5f, 1.41421356f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::scaleFor(c.screen, {1280, 720}, c.match), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
}

TEST_F(UiTest, RectTransformPlacesByAnchorsPivotAndPosition) {
    // Rectangles here are x, y, width, height with y counted upwards from the bottom, unlike the
    // drawn quads further down. In the first case the top edge is at 720 - 20 = 700, so the 100
    // high box starts at y 600. In the second the anchors span 1280 and a size of -20 leaves 1260.
    const Vec4 parent{0, 0, 1280, 720};
    // Fixed size at the top-left corner, moved in by 20 units.
    EXPECT_EQ(RectTransform::place(parent, {1, 1}, {0, 1}, {0, 1}, {0, 1}, {200, 100}, {20, -20}, {1, 1}),
              Vec4(20, 600, 200, 100));
    // Stretched across the bottom, 10 units of margin each side.
    EXPECT_EQ(RectTransform::place(parent, {1, 1}, {0, 0}, {1, 0}, {0.5f, 0}, {-20, 50}, {0, 10}, {1, 1}),
              Vec4(10, 10, 1260, 50));
    // Scaled about its pivot (a tween's scale), the centre stays.
    EXPECT_EQ(RectTransform::place(parent, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {2, 2}),
              Vec4(540, 260, 200, 200));
}

TEST_F(UiTest, SliderValueIsClampedAndRoundedWhatEverTheFieldOrder) {
    // value is read before minValue/maxValue in the file: it still counts in the final range.
    loadOk(R"({"objects": [{"name": "Health", "components": [
        {"type": "Slider", "value": 75, "minValue": 0, "maxValue": 100}]}]})");
    Slider& s = *world().find("Health")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(s.value(), 75);
    struct Case { float set; bool whole; float expect; };
    // Not a number has no place in the range and compares false with everything, so a plain pair
    // of comparisons could let it through. Here it has to come out as 0, the minimum.
    const Case cases[] = {{150, false, 100}, {-10, false, 0}, {42.4f, false, 42.4f}, {42.4f, true, 42}, {42.6f, true, 43},
                          {std::nanf(""), false, 0}};
    for (const auto& c : cases) {
        // The flag goes in ahead of the value, so the value is set under this case's own rounding
        // rule.
        s.wholeNumbers = c.whole;
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expect) << c.set;
    }
    s.wholeNumbers = false;
    s.setValue(90);
    s.maxValue = 50; // the range shrinking clamps what is read
    EXPECT_FLOAT_EQ(s.value(), 50);
    // The fraction is taken from the clamped value: 50 of 0..50 is 1, where the 90 that was set
    // would give 1.8 and overfill a bar.
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

TEST_F(UiTest, SliderDragSetsTheValueOnlyWhenInteractable) {
    loadOk(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "RectTransform", "sizeDelta": [400, 20]},
                                       {"type": "Slider", "maxValue": 10, "wholeNumbers": true}]}]}]})");
    Slider& s = *world().find("Canvas/Bar")->getComponent<Slider>();
    // Runs a frame between loading and pressing, so the presses meet a canvas that has been
    // through a layout.
    frame();
    // The bar spans pixels 440..840; a press at 3/4 of it.
    EXPECT_TRUE(ui_->pointerDown(0, {740, 360}));
    ui_->pointerUp(0, {740, 360});
    // The bar starts at 640 - 200 = 440, so the press lies (740 - 440) / 400 = 0.75 of the way
    // along, which is 7.5 on a range of 0 to 10.
    EXPECT_FLOAT_EQ(s.value(), 8); // 7.5 rounds up
    s.interactable = false;
    // This press is at 20 / 400 of the bar, worth about 0.5, far from the 8 already set. If it got
    // through to the slider, the check below would notice.
    EXPECT_TRUE(ui_->pointerDown(0, {460, 360})); // still over a control: the game does not see it
    ui_->pointerUp(0, {460, 360});
    EXPECT_FLOAT_EQ(s.value(), 8);
}

TEST_F(UiTest, ButtonCallsItsBindingsByNameInOrder) {
    loadOk(menu(R"([{"object": "@rec", "component": "Recorder", "op": "hit"},
                    {"object": "@rec", "component": "Recorder", "op": "hitWith", "argument": 3}])"));
    Button& b = *world().find("Canvas/Play")->getComponent<Button>();
    int listened = 0;
    // The listener holds a reference to a local counter, so the button must not be clicked after
    // this test's scope ends.
    b.addListener([&] { ++listened; });
    std::string error;
    ASSERT_TRUE(b.click(error)) << error;
    EXPECT_EQ(recorder().calls, (std::vector<std::string>{"hit", "hitWith 3"}));
    EXPECT_EQ(listened, 1);

    // A press and release over it is a click; released elsewhere it is not.
    frame();
    EXPECT_TRUE(ui_->pointerDown(0, {600, 350}));
    EXPECT_TRUE(b.pressed());
    // The release is 10 pixels from the press in both directions but still inside 540..740 x
    // 320..400. A click needs the same control, not the same point.
    ui_->pointerUp(0, {610, 360});
    // Two calls from click() above and two more from the pointer: both routes run the same
    // bindings.
    EXPECT_EQ(recorder().calls.size(), 4u);
    EXPECT_TRUE(ui_->pointerDown(0, {600, 350}));
    // Released far outside the button, so the press is dropped and the count stays at 4.
    ui_->pointerUp(0, {10, 10});
    EXPECT_EQ(recorder().calls.size(), 4u);
}

TEST_F(UiTest, AFailingReactionIsLoggedAndTheNextStillRuns) {
    loadOk(menu(R"([{"object": "@rec", "component": "Recorder", "op": "fail"},
                    {"object": "@rec", "component": "Recorder", "op": "hit"}])"));
    std::string error;
    // click() still returns true although the first reaction throws. Its result does not tell
    // whether the reactions worked; a failure shows up in the log.
    ASSERT_TRUE(world().find("Canvas/Play")->getComponent<Button>()->click(error));
    EXPECT_EQ(recorder().calls, std::vector<std::string>{"hit"});
    EXPECT_FALSE(logged(LogLevel::Error).empty());
}

TEST_F(UiTest, BadBindingsAreLoadErrorsWithFileAndPlace) {
    struct Case { std::string bindings; std::string reason; };
    // The number in brackets is the failing binding's place in the onClick array. The second case
    // puts a good binding first, so that a fixed [0] would not pass.
    const Case cases[] = {
        {R"([{"object": "@rec", "component": "Recorder", "op": "Nope"}])", "[0]: Recorder has no operation 'Nope'"},
        {R"([{"object": "@rec", "component": "Recorder", "op": "hit"}, {"object": "@gone", "component": "Recorder", "op": "hit"}])",
         "[1]: reference to a missing id 'gone'"},
        {R"([{"object": "@rec", "component": "Slider", "op": "setValue", "argument": 1}])", "[0]: object 'Recorder' has no Slider"},
        {R"([{"object": "@rec", "component": "Recorder", "op": "hitWith"}])",
         "[0]: Recorder.hitWith takes 1 argument(s), the binding gives 0"},
        {R"([{"object": "@rec", "component": "Recorder", "op": "hit", "argument": 2}])",
         "[0]: Recorder.hit takes 0 argument(s), the binding gives 1"},
        {R"([{"object": "@rec", "component": "Nobody", "op": "hit"}])", "[0]: unknown component type 'Nobody'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(load(menu(c.bindings), error, "Menu.scene.json"));
        // The path follows the layout in menu(): object 1 is the Canvas, its child 0 is Play, and
        // component 2 is the Button after the RectTransform and Image. The whole message is
        // compared, so a change in wording or in that layout breaks each case.
        EXPECT_EQ(error, "Menu.scene.json: /objects/1/children/0/components/2/onClick: " + c.reason);
    }
}

TEST_F(UiTest, PressesOverVisibleControlsDoNotReachTheGame) {
    loadOk(menu(R"([{"object": "@rec", "component": "Recorder", "op": "hit"}])"));
    frame();
    // The event is handed over first and the frame after it takes it in, so each press and release
    // here is followed by a frame before the input is read.
    mouse(PlatformEvent::Type::MouseDown, {600, 350});
    frame();
    EXPECT_FALSE(Input::getButton("Attack"));
    mouse(PlatformEvent::Type::MouseUp, {600, 350});
    frame();
    // The press was kept from "Attack" but still reached the button, which ran its binding once on
    // release.
    EXPECT_EQ(recorder().calls, std::vector<std::string>{"hit"});

    // Over the game view the left button fires.
    mouse(PlatformEvent::Type::MouseDown, {100, 100});
    frame();
    EXPECT_TRUE(Input::getButton("Attack"));
    EXPECT_TRUE(Input::getButtonDown("Attack"));
    mouse(PlatformEvent::Type::MouseUp, {100, 100});
    frame();
    EXPECT_FALSE(Input::getButton("Attack"));

    // A hidden button takes nothing.
    world().find("Canvas/Play")->setActive(false);
    frame();
    EXPECT_FALSE(ui_->overUi({600, 350}));
}

TEST_F(UiTest, ClickingAnInactiveButtonIsRefused) {
    loadOk(menu(R"([{"object": "@rec", "component": "Recorder", "op": "hit"}])", false));
    std::string error;
    // Found by the "id" in the scene file, not by its path. The assertion stops the test on null,
    // since the object is dereferenced next.
    GameObject* play = world().findByFileId("play");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(input_->click(*play, error));
    EXPECT_EQ(error, "button 'Play' is not active");
    // The same string is reused, so this also shows that a second refusal replaces the first
    // reason instead of adding to it.
    EXPECT_FALSE(input_->click(*world().find("Recorder"), error));
    EXPECT_EQ(error, "object 'Recorder' has no Button");
    EXPECT_TRUE(recorder().calls.empty());
}

TEST_F(UiTest, TextAndImagesDrawAtTheirLaidOutPlace) {
    loadOk(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Badge", "transform": {"position": [20, -20, 0]},
         "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [200, 100]},
                        {"type": "Image", "color": [0, 1, 0, 0.5]}]},
        {"name": "Caption", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 60]},
                                           {"type": "Text", "text": "You’ve reached", "fontSize": 30, "alignment": "MiddleCenter"}]}]}]})");
    // Set after loading and before the frame, so the layout has to use the size of the moment.
    // 2560 x 1440 is twice the 1280 x 720 reference.
    Screen::setSize(2560, 1440); // everything doubles
    frame();
    const auto& quads = render_->uiList().quads();
    ASSERT_FALSE(quads.empty());
    // The badge is the first quad because it comes first among the canvas's children. Its 20 units
    // of inset become 40 pixels, and y now counts down from the top of the screen.
    EXPECT_EQ(quads.front().rect, Vec4(40, 40, 400, 200));
    EXPECT_FLOAT_EQ(quads.front().color.w, 0.5f);
    const Text& t = *world().find("Canvas/Caption")->getComponent<Text>();
    // Six characters, a space and seven more make 14. The apostrophe takes three bytes in UTF-8,
    // so counting bytes would give 16.
    ASSERT_EQ(t.lastLayout().glyphs.size(), 14u); // the typographic apostrophe is one character
    // Centred on the bottom strip: the line's middle is at the screen's middle.
    const auto& line = t.lastLayout().lines.at(0);
    const float left = t.lastLayout().glyphs.front().pen.x;
    EXPECT_NEAR(left + line.width / 2, 1280, 1.0f);
    // Quad 0 is the badge, so the loop starts at 1. The caption's strip is 60 units, or 120
    // pixels, high at the bottom, with one pixel of slack.
    for (std::size_t i = 1; i < quads.size(); ++i) EXPECT_GT(quads[i].rect.y, 1440 - 120 - 1) << i;
}

// The UI remembers its root canvases between frames; a canvas that comes,
// goes, switches off or moves under another must still show as it should.
TEST_F(UiTest, RootCanvasesFollowCanvasesComingGoingAndMoving) {
    loadOk(R"({"objects": [
        {"name": "Back", "components": [{"type": "Canvas"}], "children": [
            {"name": "Panel", "components": [{"type": "Image", "color": [1, 0, 0, 1]}]}]},
        {"name": "Front", "components": [{"type": "Canvas", "sortingOrder": 1}], "children": [
            {"name": "Panel", "components": [{"type": "Image", "color": [0, 1, 0, 1]}]}]}]})");
    // Each call runs a frame before reading the quads, so every comparison sees the canvases after
    // the change made just above it. The colours come back in drawing order, back to front.
    auto colours = [this] {
        frame();
        std::vector<Vec4> out;
        for (const auto& q : render_->uiList().quads()) out.push_back(q.color);
        return out;
    };
    const Vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    EXPECT_EQ(colours(), (std::vector<Vec4>{red, green}));

    GameObject& late = world().create("Late");
    // An order of -1 puts this canvas behind both others, although it was made last.
    late.addComponent<Canvas>().sortingOrder = -1;
    world().create("Panel", &late.transform()).addComponent<Image>().color = blue;
    EXPECT_EQ(colours(), (std::vector<Vec4>{blue, red, green})) << "a canvas made during play";

    world().find("Front")->getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(colours(), (std::vector<Vec4>{blue, red}));
    world().find("Front")->getComponent<Canvas>()->setEnabled(true);

    // Under another canvas it is one of that canvas's elements, drawn once.
    world().find("Front")->transform().setParent(&late.transform());
    // Nested, Front's own sortingOrder of 1 no longer lifts it above Back. It is drawn with Late,
    // at -1, and after Late's Panel because it became a child later, so green now comes before
    // red.
    EXPECT_EQ(colours(), (std::vector<Vec4>{blue, green, red}));

    // Front hangs under Late by now, so destroying Late takes it along and green disappears with
    // blue.
    world().destroy(late);
    frame(); // gone at the end of this one
    EXPECT_EQ(colours(), (std::vector<Vec4>{red}));
}

TEST_F(UiTest, MinimapViewDrawsVisibleMarkersWhereTheMapPutsThem) {
    // The scene below names Minimap and MinimapMarker, so their library must be registered before
    // it is loaded.
    registerCameraLibrary();
    // A 200 x 200 map of 50 m round the player, drawn top right at 200 x 200.
    loadOk(R"({"objects": [
        {"id": "player", "name": "Player"},
        {"name": "Enemy", "transform": {"position": [25, 0, 25]},
         "components": [{"type": "MinimapMarker", "icon": "enemy", "color": [1, 0, 0, 1]}]},
        {"name": "Hidden", "transform": {"position": [-25, 0, 0]},
         "components": [{"type": "MinimapMarker", "visible": false}]},
        {"name": "Map", "components": [{"type": "Canvas"}, {"type": "Minimap", "center": "@player"}], "children": [
          {"name": "View", "transform": {"position": [-20, -20, 0]},
           "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                           "sizeDelta": [200, 200]},
                          {"type": "MinimapView", "markerSize": 10, "centerSize": 0}]}]}]})");
    frame();
    frame();
    const auto& quads = render_->uiList().quads();
    ASSERT_EQ(quads.size(), 1u) << "the hidden marker and the centre are not drawn";
    // The view spans x 1060..1260, y 20..220; (+25, +25) m is three quarters
    // across and a quarter down.
    EXPECT_NEAR(quads[0].rect.x + quads[0].rect.z / 2, 1060 + 150, 0.5f);
    // The map covers -50..50 m, so 25 m is (25 + 50) / 100 = 0.75 of the way up. Screen y grows
    // downwards, which leaves 0.25 * 200 = 50 pixels from the top of the view.
    EXPECT_NEAR(quads[0].rect.y + quads[0].rect.w / 2, 20 + 50, 0.5f);
    EXPECT_EQ(quads[0].color, Color(1, 0, 0, 1));
    // The rectangle is 50 high, so a map point at y 0 lands on its lower edge at y 50, not on its
    // top edge.
    EXPECT_EQ(MinimapView::toScreen({0, 0}, {200, 200}, {0, 0, 100, 50}), Vec2(0, 50)) << "map origin is bottom left";
}

TEST_F(UiTest, WorldSpaceCanvasFloatsAtItsObjectAndHidesBehindTheCamera) {
    loadOk(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
      {"name": "Soldier", "transform": {"position": [0, 0, 0]}, "children": [
        {"name": "Bar", "transform": {"position": [0, 2, 0]}, "components": [
          {"type": "Canvas", "renderMode": "WorldSpace", "worldSize": [100, 20]},
          {"type": "Slider", "maxValue": 100, "value": 50}]}]}]})");
    frame();
    const Slider& bar = *world().find("Soldier/Bar")->getComponent<Slider>();
    Vec4 r;
    // `r` is passed in unset and is meaningful only when the call succeeds, so a failure has to
    // end the test here.
    ASSERT_TRUE(ui_->elementRect(bar, r));
    // 10 m away with a 60 degree view: 720 / (2 * 10 * tan 30) pixels per metre; a unit is 1 cm.
    const float ppm = 720.0f / (20.0f * std::tan(glm::radians(30.0f)));
    // The canvas is 100 units, so 1 m, wide, and ppm is 720 / (20 * 0.577), about 62.4 pixels. Its
    // 20 units of height are 0.2 m, about 12.5 pixels.
    EXPECT_NEAR(r.z, ppm, 0.01f);
    EXPECT_NEAR(r.w, 0.2f * ppm, 0.01f);
    EXPECT_NEAR(r.x + r.z / 2, 640, 0.01f);
    EXPECT_NEAR(r.y + r.w / 2, 360 - 2 * ppm, 0.01f); // 2 m above the middle of the view
    world().find("Cam")->transform().setPosition({0, 0, 10}); // now the bar is behind the camera
    frame();
    // Projecting a point behind the camera without a check would mirror it back onto the screen,
    // so the element must report no rectangle at all.
    EXPECT_FALSE(ui_->elementRect(bar, r));
}

TEST_F(UiTest, ImmediateGuiDrawsOnlyDuringOnGui) {
    // If this label were drawn, its glyphs would lie near y 0 and fail the check below that wants
    // 600 or more.
    Gui::label({0, 0, 100, 20}, "outside"); // ignored, no pass open
    loadOk(R"({"objects": [{"name": "Hud", "components": [{"type": "GuiUser"}]}]})");
    frame();
    const auto& quads = render_->uiList().quads();
    ASSERT_GE(quads.size(), 7u); // six glyphs of "FPS:60" and the texture
    // Stops one short of the end, since the last quad is the texture and lies outside the label's
    // box.
    for (std::size_t i = 0; i + 1 < quads.size(); ++i) {
        EXPECT_GE(quads[i].rect.x, 10) << i;
        EXPECT_GE(quads[i].rect.y, 600) << i;
        EXPECT_LE(quads[i].rect.y + quads[i].rect.w, 640) << i;
    }
    EXPECT_EQ(quads.back().rect, Vec4(100, 100, 32, 32));
    EXPECT_EQ(quads.back().color, Color(1, 0, 0, 0.5f));
    frame(); // the tint starts white again each pass
    // The first pass ended with the half transparent red set by setColor. Were that tint kept, the
    // label of this second pass would begin in red.
    EXPECT_EQ(render_->uiList().quads().front().color, Color(1, 1, 1, 1));
}

TEST_F(UiTest, OverlayPlacesABannerAndTakesItsClicks) {
    int clicks = 0;
    OverlayItem banner;
    // Overlay items count y downwards from the top, so {0.5, 0} for both anchor and pivot hangs
    // the banner from the middle of the top edge.
    banner.anchor = banner.pivot = {0.5f, 0.0f};
    banner.size = {320, 50};
    banner.onClick = [&] { ++clicks; };
    const int id = ScreenOverlay::instance().show(banner);
    Screen::setSize(1920, 1080);
    // The scale is 1920 / 1280 = 1.5, so 320 x 50 becomes 480 x 75, and centring gives (1920 -
    // 480) / 2 = 720.
    EXPECT_EQ(ScreenOverlay::instance().screenRect(banner), Vec4(720, 0, 480, 75));
    EXPECT_TRUE(ui_->pointerDown(0, {960, 30}));
    // Counted straight after the press: an overlay item reacts when the pointer goes down, while a
    // Button waits for the release.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui_->pointerDown(0, {960, 500}));

    // A full-screen page takes every press; only its close control reacts.
    OverlayItem page;
    page.size = {0, 0};
    page.blocksInput = true;
    page.color = {0, 0, 0, 0.9f};
    OverlayItem close;
    close.anchor = close.pivot = {1, 0};
    close.size = {60, 60};
    // Placed above the page, which blocks input. Otherwise the page would take the press meant for
    // this control. At scale 1.5 it covers 1830..1920 x 0..90, which holds the press at (1900,
    // 20).
    close.order = 1;
    // The handler empties the overlay, including the item whose handler is running, so pointerDown
    // must cope with its items vanishing during the call.
    close.onClick = [&] { ScreenOverlay::instance().clear(); };
    ScreenOverlay::instance().show(page);
    ScreenOverlay::instance().show(close);
    EXPECT_TRUE(ui_->pointerDown(0, {960, 500}));
    // Banner, page and close control are still there: the page swallowed the press without
    // reacting to it.
    EXPECT_EQ(ScreenOverlay::instance().size(), 3u);
    EXPECT_TRUE(ui_->pointerDown(0, {1900, 20}));
    // The banner shown first has gone as well, since clear() drops everything. That also leaves
    // the shared overlay empty for the next test.
    EXPECT_FALSE(ScreenOverlay::instance().visible(id));
}

// An ad source with a banner at the top or bottom and, when asked, a
// full-screen ad that the back key closes.
class FakeAds : public AdViewSource {
public:
    // Creating the object makes it the current ad source and destroying it leaves none, so it must
    // live as long as frames are run with it, and two at once would disturb each other.
    FakeAds() { current() = this; }
    ~FakeAds() override { current() = nullptr; }
    // Builds the list from the flags on every call, so a test changes what is shown by setting a
    // flag and running a frame.
    std::vector<AdViewDraw> adViews(const AdScreen& screen) const override {
        std::vector<AdViewDraw> out;
        if (banner) {
            AdViewDraw b;
            // On a 1280 x 720 screen the banner starts at 640 - 160 = 480 and at y 0 or 720 - 100
            // = 620, which are the strip edges the layout test uses.
            b.frame = {screen.width / 2.0f - 160, top ? 0.0f : screen.height - 100.0f, 320, 100};
            out.push_back(b);
        }
        if (fullScreen) {
            AdViewDraw f;
            f.kind = AdViewKind::Interstitial;
            f.frame = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
            out.push_back(f);
        }
        return out;
    }
    bool adTap(float, float, const AdScreen&) override { return fullScreen; }
    bool adBack() override {
        // False means nothing was closed, which leaves the key to the game.
        if (!fullScreen) return false;
        fullScreen = false;
        ++backs;
        return true;
    }
    bool banner = false, top = true, fullScreen = false;
    int backs = 0;
};

TEST_F(UiTest, ABannerKeepsItsStripAndTheCanvasesLayOutAroundIt) {
    // A title at the top edge and a button at the bottom edge, as the
    // menus and the HUD place them.
    loadOk(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Title", "transform": {"position": [0, -20, 0]}, "components": [{"type": "RectTransform",
        "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [400, 70]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Button", "transform": {"position": [0, 10, 0]}, "components": [{"type": "RectTransform",
        "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [300, 60]}, {"type": "Image"}]}]}]})");
    FakeAds ads;
    const Component& title = *world().find("Canvas/Title")->getComponent<Image>();
    const Component& button = *world().find("Canvas/Button")->getComponent<Image>();
    struct Case {
        bool banner, top;
    } cases[] = {{false, true}, {true, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.banner ? (c.top ? "banner at the top" : "banner at the bottom") : "no banner"));
        ads.banner = c.banner;
        ads.top = c.top;
        frame();
        Vec4 t, b;
        ASSERT_TRUE(ui_->elementRect(title, t));
        ASSERT_TRUE(ui_->elementRect(button, b));
        const float stripTop = c.banner && c.top ? 100.0f : 0.0f;
        const float stripBottom = c.banner && !c.top ? 620.0f : 720.0f;
        // The file asks for 20 units above the title and 10 below the button. Half of each is
        // demanded here, so the test does not fix the exact scale used beside a strip.
        EXPECT_GE(t.y, stripTop + 10) << "the title starts below the strip";
        EXPECT_LE(b.y + b.w, stripBottom - 5) << "the button ends above the strip";
        if (!c.banner) {
            // With no strip the scale is 1, so the title's inset can be checked exactly.
            EXPECT_NEAR(t.y, 20, 0.5f);
        }
        // Presses find the control where it is drawn.
        EXPECT_TRUE(ui_->overUi({t.x + t.z / 2, t.y + t.w / 2}));
    }
}

TEST_F(UiTest, TheBackKeyClosesAFullScreenAdAndTheGameSeesNeitherItsPressNorItsRelease) {
    FakeAds ads;
    // Each call includes a frame, so the key state read afterwards belongs to the frame that took
    // the event in.
    auto key = [&](bool down) {
        PlatformEvent e;
        e.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
        e.name = "Escape";
        send(e);
        frame();
    };
    ads.fullScreen = true;
    key(true);
    EXPECT_EQ(ads.backs, 1);
    EXPECT_FALSE(Input::getKeyDown("Escape"));
    EXPECT_FALSE(Input::getKey("Escape"));
    key(false);
    // The ad is already closed by now and adBack() would return false. The release therefore has
    // to be withheld because its press was, not because an ad is showing.
    EXPECT_FALSE(Input::getKeyUp("Escape")) << "the release would open the quit prompt";
    // With no ad up it is the game's back key again.
    key(true);
    EXPECT_TRUE(Input::getKeyDown("Escape"));
    key(false);
    EXPECT_TRUE(Input::getKeyUp("Escape"));
    // Still 1: the second press found no ad to close and went to the game.
    EXPECT_EQ(ads.backs, 1);
}

} // namespace
} // namespace fl::test
