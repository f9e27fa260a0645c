// The self-running blinkers, the orbiter and the background music holder:
// the siren's pattern in 3 s steps of game time (so 6 s of real time at
// half speed, and no change at all while paused), lamps and arrows that
// stop at the first step missing an entry, the alternating vehicle lights,
// and one music holder however often the menu is loaded.
#include "EventsScene.h"

#include "game/events/BackLightsEffect.h"
#include "game/events/BgSoundController.h"
#include "game/events/DirectionArrowAnim.h"
#include "game/events/SirenScript.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <array>
#include <string>
#include <vector>

namespace game::test {
namespace {

using Lamps = std::array<bool, 4>;

class AmbientTest : public EventsScene {
protected:
    void SetUp() override {
        EventsScene::SetUp();
        load("Ambient");
    }
    bool on(const std::string& path) { return object(path).activeSelf(); }
    Lamps siren() {
        return {on("Siren/Lamps/Lamp0"), on("Siren/Lamps/Lamp1"), on("Siren/Lamps/Lamp2"), on("Siren/Lamps/Lamp3")};
    }
    std::array<bool, 3> arrows() { return {on("Arrows/Arrow0"), on("Arrows/Arrow1"), on("Arrows/Arrow2")}; }
    std::array<bool, 4> blinkers() {
        return {on("Blinkers/Left0"), on("Blinkers/Left1"), on("Blinkers/Right0"), on("Blinkers/Right1")};
    }
};

// The siren's lamps in the middle of each step, for two rounds.
const std::array<Lamps, 8> kPattern{{{true, false, false, false}, {true, true, false, false},
                                     {false, false, true, false}, {false, false, true, true},
                                     {true, false, false, false}, {true, true, false, false},
                                     {false, false, true, false}, {false, false, true, true}}};

struct SpeedCase {
    const char* name;
    float timeScale;
    double realStep; // real seconds per 3 s step
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class SirenSpeedTest : public AmbientTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SirenSpeedTest, TheSirenStepsEveryThreeSecondsOfGameTime) {
    fl::Time::setTimeScale(GetParam().timeScale);
    const double step = GetParam().realStep;
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        advance(i == 0 ? step / 2 : step);
        EXPECT_EQ(siren(), kPattern[i]) << "step " << i << " at " << clock().realtimeSinceStartup << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Ambient, SirenSpeedTest,
                         ::testing::Values(SpeedCase{"FullSpeed", 1.0f, 3.0}, SpeedCase{"HalfSpeed", 0.5f, 6.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AmbientTest, NoBlinkerAdvancesWhilePaused) {
    frame(); // the first frame shows the first step of each
    fl::Time::setTimeScale(0.0f);
    const Lamps lamps = siren();
    const auto arrowsLit = arrows();
    const auto lights = blinkers();
    advance(20.0);
    EXPECT_EQ(siren(), lamps);
    EXPECT_EQ(arrows(), arrowsLit);
    EXPECT_EQ(blinkers(), lights);
    fl::Time::setTimeScale(1.0f);
    advance(3.0);
    EXPECT_NE(siren(), lamps) << "and goes on once the game runs again";
}

TEST_F(AmbientTest, ArrowsLightOneAfterAnother) {
    const std::array<std::array<bool, 3>, 4> lit{{{true, false, false}, {false, true, false},
                                                  {false, false, true}, {true, false, false}}};
    advance(0.35);
    for (std::size_t i = 0; i < lit.size(); ++i) {
        EXPECT_EQ(arrows(), lit[i]) << "at " << clock().time;
        advance(0.7);
    }
}

TEST_F(AmbientTest, TheTwoLightGroupsTakeTurnsAtTheFrequencyOfTheMoment) {
    const std::array<bool, 4> first{true, true, false, false};
    const std::array<bool, 4> second{false, false, true, true};
    advance(0.25);
    EXPECT_EQ(blinkers(), first);
    advance(0.5);
    EXPECT_EQ(blinkers(), second);
    // A new frequency is read at the next change (at 1.0 s), not at once.
    component<BackLightsEffect>("Blinkers").frequency = 2.0f;
    advance(0.5); // 1.25 s: the change due at 1.0 s came with the old delay
    EXPECT_EQ(blinkers(), first);
    advance(1.5); // 2.75 s: the next is due at 3.0 s
    EXPECT_EQ(blinkers(), first);
    advance(0.5);
    EXPECT_EQ(blinkers(), second);
}

struct ShortCase {
    const char* object;
    const char* set;     // the entry before the missing one, switched on by the first step
    const char* error;   // the one error logged
};
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.object; }

class ShortListTest : public AmbientTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortListTest, TheCycleEndsAtTheFirstStepThatNeedsAMissingEntry) {
    const ShortCase& c = GetParam();
    advance(10.0);
    EXPECT_TRUE(on(c.set)) << "the entries before the missing one are set";
    EXPECT_FALSE(object(c.object).getComponent<fl::Behaviour>()->isInvoking()) << "no next step";
    std::vector<std::string> errors;
    for (const auto& line : logged(fl::LogLevel::Error))
        if (line.rfind(std::string(c.object) + " ", 0) == 0) errors.push_back(line);
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
}

INSTANTIATE_TEST_SUITE_P(
    Ambient, ShortListTest,
    ::testing::Values(
        ShortCase{"ShortSiren", "ShortSiren/L0",
                  "ShortSiren (SirenScript.start): lamp 2 is missing: the siren has 2 of its 4 lamps"},
        ShortCase{"ShortArrows", "ShortArrows/A0",
                  "ShortArrows (DirectionArrowAnim.start): arrow 2 is missing: the set has 2 of its 3 arrows"},
        ShortCase{"ShortBlinkers", "ShortBlinkers/First0",
                  "ShortBlinkers (BackLightsEffect.start): the second group has 1 lights, fewer than the first "
                  "group's 2"}),
    [](const auto& info) { return std::string(info.param.object); });

TEST_F(AmbientTest, EmptyLightGroupsOnlyKeepTakingTurns) {
    advance(10.0);
    EXPECT_TRUE(component<BackLightsEffect>("EmptyBlinkers").isInvoking());
    for (const auto& line : logged(fl::LogLevel::Error)) EXPECT_EQ(line.find("EmptyBlinkers"), std::string::npos) << line;
}

TEST_F(AmbientTest, TheOrbiterCirclesItsPivotFacingIt) {
    frame();
    const fl::Vec3 pivot{0, 5, 0};
    // 200 degrees a second: a quarter turn in 0.45 s, clockwise seen from above.
    advance(0.45 - dt);
    const fl::Transform& t = object("Orbiter").transform();
    EXPECT_NEAR(t.position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(t.position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(t.position().z, -10.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(t.forward(), glm::normalize(pivot - t.position())), 1.0f, 1e-4f);
}

class MusicHolderTest : public EventsScene {
protected:
    void loadNow(const std::string& scene) {
        engine().scenes().loadScene(scene);
        frame(); // the scene becomes active at the end of this frame
    }
    std::size_t holders(bool includeInactive) {
        return world().findObjectsOfType<BgSoundController>(includeInactive).size();
    }
    // The tunes the holder started, in order.
    std::vector<std::string> tunes() {
        std::vector<std::string> out;
        for (const auto& r : traced)
            if (r["kind"] == "audio" && r.value("object", "") == "BackgroundSound" && r.value("op", "") == "play")
                out.push_back(r.value("clip", ""));
        return out;
    }
    int musicStarts() { return static_cast<int>(tunes().size()); }
};

TEST_F(MusicHolderTest, LoadingTheMenuAgainKeepsOneHolderAndOneTune) {
    loadNow("Menu");
    ASSERT_EQ(holders(true), 1u);
    BgSoundController* first = BgSoundController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(musicStarts(), 1);
    for (const char* scene : {"Walkers", "Menu", "Menu"}) {
        loadNow(scene);
        EXPECT_EQ(holders(false), 1u) << scene << ": a copy is switched off in the frame it wakes";
        frame();
        EXPECT_EQ(holders(true), 1u) << scene << ": and gone with that frame's removals";
        EXPECT_EQ(BgSoundController::Instance(), first);
    }
    EXPECT_EQ(musicStarts(), 1) << "the music was not started over";
    EXPECT_EQ(first->gameObject().name(), "BackgroundSound");
}

// The game's own scenes: the menu brings the holder, the gameplay scene its
// own copy of it.
class GameMusicHolderTest : public MusicHolderTest {
protected:
    fl::EngineOptions options() override {
        fl::EngineOptions o = MusicHolderTest::options();
        o.scenesDir = std::string(FRONTLINE_SOURCE_DIR) + "/scenes";
        return o;
    }
};

TEST_F(GameMusicHolderTest, TheMenuLoadedTwiceAroundAMissionKeepsOneHolder) {
    loadNow("MainMenu");
    BgSoundController* first = BgSoundController::Instance();
    ASSERT_NE(first, nullptr);
    for (const char* scene : {"GamePlay", "MainMenu", "MainMenu"}) {
        loadNow(scene);
        frame();
        EXPECT_EQ(holders(true), 1u) << scene;
        EXPECT_EQ(BgSoundController::Instance(), first) << scene;
    }
    // The menus' march, the battlefield in the mission, the march again
    // back at the menu, which the second menu load does not start over.
    EXPECT_EQ(tunes(), (std::vector<std::string>{"menu_music", "background", "menu_music"}));
}

} // namespace
} // namespace game::test
