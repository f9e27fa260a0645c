// The how-to overlay's text and its cycling of the slow-motion camera's
// presets, in a world of its own.
#include "game/GameLibrary.h"
#include "game/mission/HowTo.h"
#include "game/weapons/AS_ActionCamera.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UiFixture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace game {
namespace {

// A slow-motion camera with `presets` preset slots, at the random choice.
game::AS_ActionCamera& actionCamera(fl::World& world, int presets) {
    auto& camera = world.create("ActionCamera").addComponent<AS_ActionCamera>();
    // Default-made slots are enough, since the tests read only the index. Their number sets where
    // the cycle turns: with 3, it runs 0, 1, 2 and then back to -1.
    camera.ActionPresets.resize(static_cast<std::size_t>(presets));
    camera.PresetIndex = -1;
    camera.HaveAnotherTimeSytem = true; // leave the time scale alone
    return camera;
}

class HowToOverlay : public fl::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerGameLibrary();
    }
};

TEST(HowToPresets, RandomThenEachPresetThenRandomAgain) {
    struct Case { int index, count; int next; const char* name; };
    // Each row is the current index, the preset count, and the expected result. The last preset, 2
    // of 3, leads to -1, the random choice; with no presets the choice stays at -1; an index
    // already past the end, 7 of 3, also returns to -1. The rows with 12 presets check a two-digit
    // name.
    const Case cases[] = {{-1, 3, 0, "Preset 0"}, {0, 3, 1, "Preset 1"}, {2, 3, -1, "Random Presets"},
                          {-1, 0, -1, "Random Presets"}, {7, 3, -1, "Random Presets"}, {-1, 12, 0, "Preset 0"},
                          {9, 12, 10, "Preset 10"}};
    for (const auto& c : cases) {
        const auto choice = howto::nextPreset(c.index, c.count);
        EXPECT_EQ(choice.index, c.next) << c.index << " of " << c.count;
        EXPECT_EQ(choice.name, c.name) << c.index << " of " << c.count;
    }
}

TEST(HowToPresets, TheOverlayListsTheControlsAndEndsWithThePreset) {
    std::vector<std::string> lines;
    // Splitting at line breaks makes the leading break an empty first entry, while a break at the
    // very end would add none.
    std::stringstream text(HowTo::overlayText("Preset 2"));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // The comparison is exact, so the spaces at the end of the Q and F lines count.
    EXPECT_EQ(lines, (std::vector<std::string>{"", "  How to play", "", "   - Shoot :Left Mouse", "   - Zoom :Right Mouse",
                                               "   - Zoom Scale:Scroll Mouse", "   - Keep Breath :Hold Left Shift",
                                               "   - Switch Guns :Q ", "   - Change Bullet Action :F ", "     Preset 2"}));
}

// The overlay is not handed the camera and has to find it in the world. Index and name are
// recorded together at each press, so a label out of step with the camera fails too.
TEST_F(HowToOverlay, FourPressesWithThreePresetsGoRoundToRandom) {
    AS_ActionCamera& cam = actionCamera(world(), 3);
    auto& overlay = world().create("HowTo").addComponent<HowTo>();
    EXPECT_EQ(overlay.presetname, "Random Presets");
    std::vector<std::pair<int, std::string>> seen;
    for (int press = 0; press < 4; ++press) {
        overlay.cyclePreset();
        seen.emplace_back(cam.PresetIndex, overlay.presetname);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{
                        {0, "Preset 0"}, {1, "Preset 1"}, {2, "Preset 2"}, {-1, "Random Presets"}}));
}

// The name must survive the throw, so the camera has to be looked up before the label is changed.
TEST_F(HowToOverlay, WithoutTheCameraAPressChangesNothing) {
    auto& overlay = world().create("HowTo").addComponent<HowTo>();
    EXPECT_THROW(overlay.cyclePreset(), fl::MissingReference);
    EXPECT_EQ(overlay.presetname, "Random Presets");
}

// The overlay drawn and F read through the engine's input, headless.
class HowToOnScreen : public fl::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        registerGameLibrary();
    }
    void key(fl::PlatformEvent::Type type) {
        fl::PlatformEvent e;
        e.type = type;
        e.name = "F";
        send(e);
    }
};

TEST_F(HowToOnScreen, EachPressOfFIsOneStepAndThePanelSitsTopLeft) {
    AS_ActionCamera& camera = actionCamera(world(), 2);
    auto& overlay = world().create("HowTo").addComponent<HowTo>();
    frame();
    ASSERT_FALSE(render_->uiList().quads().empty());
    // Quads are kept in drawing order, so the panel has to come first to lie behind the text.
    EXPECT_EQ(render_->uiList().quads().front().rect, fl::Vec4(20, 20, 300, 170)) << "the panel first";
    std::vector<int> indices;
    for (int press = 0; press < 3; ++press) {
        key(fl::PlatformEvent::Type::KeyDown);
        frame();
        // If a held key counted again, this frame would move the index from 0 to 1 within the
        // first press.
        frame(); // held: no second step
        // The release gets a frame of its own, so that the next KeyDown is seen as a new press.
        key(fl::PlatformEvent::Type::KeyUp);
        frame();
        indices.push_back(camera.PresetIndex);
    }
    // Two presets and three presses make one full round from random back to random.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(overlay.presetname, "Random Presets");
}

} // namespace
} // namespace game
