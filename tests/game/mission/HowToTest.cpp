// The how-to overlay's text and its cycling of the slow-motion camera's
// presets, in a world of its own.
#include "game/GameLibrary.h"
#include "game/mission/HowTo.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/UiFixture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace game {
namespace {

// Stands in for the slow-motion camera where the weapon code is not built
// in: the two fields the overlay reaches.
class StandInActionCamera : public fl::Behaviour {
public:
    std::vector<int> ActionPresets;
    int PresetIndex = -1;
    static void describe(fl::Describe<StandInActionCamera>& d) {
        d.field("ActionPresets", &StandInActionCamera::ActionPresets).field("PresetIndex", &StandInActionCamera::PresetIndex);
    }
};

class HowToOverlay : public fl::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerGameLibrary();
        if (!fl::Registry::global().find("AS_ActionCamera"))
            fl::Registry::global().add<StandInActionCamera>("AS_ActionCamera");
    }

    // A camera with `presets` presets; returns its registered component.
    fl::Component& camera(int presets) {
        const fl::TypeInfo& type = *fl::Registry::global().find("AS_ActionCamera");
        fl::Component& c = world().create("ActionCamera").addComponent(type);
        auto& standIn = dynamic_cast<StandInActionCamera&>(c);
        standIn.ActionPresets.assign(static_cast<std::size_t>(presets), 0);
        return c;
    }
    int presetIndex(fl::Component& c) { return dynamic_cast<StandInActionCamera&>(c).PresetIndex; }
};

TEST(HowToPresets, RandomThenEachPresetThenRandomAgain) {
    struct Case { int index, count; int next; const char* name; };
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
    std::stringstream text(HowTo::overlayText("Preset 2"));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "  How to play", "", "   - Shoot :Left Mouse", "   - Zoom :Right Mouse",
                                               "   - Zoom Scale:Scroll Mouse", "   - Keep Breath :Hold Left Shift",
                                               "   - Switch Guns :Q ", "   - Change Bullet Action :F ", "     Preset 2"}));
}

TEST_F(HowToOverlay, FourPressesWithThreePresetsGoRoundToRandom) {
    fl::Component& cam = camera(3);
    auto& overlay = world().create("HowTo").addComponent<HowTo>();
    EXPECT_EQ(overlay.presetname, "Random Presets");
    std::vector<std::pair<int, std::string>> seen;
    for (int press = 0; press < 4; ++press) {
        overlay.cyclePreset();
        seen.emplace_back(presetIndex(cam), overlay.presetname);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{
                        {0, "Preset 0"}, {1, "Preset 1"}, {2, "Preset 2"}, {-1, "Random Presets"}}));
}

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
        if (!fl::Registry::global().find("AS_ActionCamera"))
            fl::Registry::global().add<StandInActionCamera>("AS_ActionCamera");
    }
    void key(fl::PlatformEvent::Type type) {
        fl::PlatformEvent e;
        e.type = type;
        e.name = "F";
        send(e);
    }
};

TEST_F(HowToOnScreen, EachPressOfFIsOneStepAndThePanelSitsTopLeft) {
    const fl::TypeInfo& type = *fl::Registry::global().find("AS_ActionCamera");
    auto& camera = dynamic_cast<StandInActionCamera&>(world().create("ActionCamera").addComponent(type));
    camera.ActionPresets.assign(2, 0);
    auto& overlay = world().create("HowTo").addComponent<HowTo>();
    frame();
    ASSERT_FALSE(render_->uiList().quads().empty());
    EXPECT_EQ(render_->uiList().quads().front().rect, fl::Vec4(20, 20, 300, 170)) << "the panel first";
    std::vector<int> indices;
    for (int press = 0; press < 3; ++press) {
        key(fl::PlatformEvent::Type::KeyDown);
        frame();
        frame(); // held: no second step
        key(fl::PlatformEvent::Type::KeyUp);
        frame();
        indices.push_back(camera.PresetIndex);
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(overlay.presetname, "Random Presets");
}

} // namespace
} // namespace game
