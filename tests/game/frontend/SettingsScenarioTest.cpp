// The settings screen played through its buttons: from the main menu each
// change is shown, stored and still there in the next run; from the pause
// panel the look settings hold at once in the mission; QUIT on the menu
// goes through the quit prompt.
#include "platform/settings/Settings.h"
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

// The scene path of one part of a settings row, so row(0, "Raise") gives
// SettingsPanel/Screen/Card/Row0/Raise.
std::string row(int i, const char* part) { return "SettingsPanel/Screen/Card/Row" + std::to_string(i) + "/" + part; }

// Plays the actions in one scene on the settings file the caller names; a second run given the
// same path therefore starts from what the first one stored. The extra flags are taken by value
// because the scene and settings flags are inserted in front of them.
RunResult run(const char* scene, const std::vector<Json>& actions, const std::string& settings,
              std::vector<std::string> extra = {}) {
    extra.insert(extra.begin(), {"--scene", scene, "--settings", settings});
    return fl::test::playScript(actions, extra);
}

TEST(SettingsScreen, FromTheMainMenuEveryRowStepsIsStoredAndReadsBackInTheNextRun) {
    const std::string settings = fl::test::tempDir() + "/player-settings.db";
    // The expected values count from the defaults, so a file left by an earlier run would shift
    // them. When there is no such file the call fails harmlessly and its result is ignored.
    std::remove(settings.c_str());
    // Row: 0 look, 1 scope, 2 invert, 3 music, 4 effects, 5 shadows, 6 touch, 7 display.
    struct Step {
        int row;
        const char* button;
        int presses;
        const char* key;
        // The integer expected in the file, which the label alone does not give: shadows store 0
        // for OFF, while touch controls store 2 for OFF.
        int stored;
        const char* shown;
    };
    // Presses and results belong together: two raises take the look speed from 100% to 120%. The
    // twelve lowers of the scope speed also test its lower limit, since five are enough to halve
    // it in the pause test and twelve still leave 10%.
    const Step steps[] = {
        {0, "Raise", 2, "lookSensitivity", 120, "120%"}, {1, "Lower", 12, "scopeSensitivity", 10, "10%"},
        {2, "Raise", 1, "invertLook", 1, "ON"},          {3, "Lower", 3, "musicVolume", 70, "70%"},
        {4, "Raise", 1, "effectsVolume", 100, "100%"},   {5, "Lower", 1, "shadows", 0, "OFF"},
        {6, "Lower", 1, "touchControls", 2, "OFF"},      {7, "Raise", 1, "fullscreen", 1, "FULLSCREEN"},
    };
    std::vector<Json> actions = {dump(0.3, "SettingsPanel/Screen"), click(0.4, "MenuCanvas/SettingsButton"),
                                 dump(0.5, "SettingsPanel/Screen")};
    // Each press and each reading takes its own 0.02 s slot, which keeps them in order. The 22
    // presses and 8 readings fill 0.6 s, so CLOSE falls at about 1.2, the last dump at 1.3 and the
    // quit at 1.4.
    double at = 0.6;
    for (const auto& s : steps) {
        for (int i = 0; i < s.presses; ++i, at += 0.02) actions.push_back(click(at, row(s.row, s.button)));
        actions.push_back(text(at, row(s.row, "Value")));
        at += 0.02;
    }
    actions.push_back(click(at, "SettingsPanel/Screen/Card/Close"));
    actions.push_back(dump(at + 0.1, "SettingsPanel/Screen"));
    actions.push_back(quit(at + 0.2));
    // With the privacy preference set, the main menu comes up without its privacy panel in front
    // of the buttons.
    auto r = run("MainMenu", actions, settings, {"--pref", "privacy=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The dumps come back in script order: before the screen is opened, after the settings button,
    // and after CLOSE.
    EXPECT_FALSE(dumpsOf(r, "SettingsPanel/Screen")[0]["active"]);
    EXPECT_TRUE(dumpsOf(r, "SettingsPanel/Screen")[1]["active"]);
    EXPECT_FALSE(dumpsOf(r, "SettingsPanel/Screen")[2]["active"]) << "CLOSE";
    for (const auto& s : steps)
        EXPECT_EQ(dumpsOf(r, row(s.row, "Value") + ":Text")[0]["text"], s.shown) << s.key;

    // Reading the file directly shows that the values were written, not merely displayed. This has
    // to wait until the first run has ended.
    fl::Settings stored;
    std::string error;
    ASSERT_TRUE(stored.open(settings, error)) << error;
    // The fallback of -1 equals none of the expected values, so a key that was not stored fails
    // here even where 0 is expected.
    for (const auto& s : steps) EXPECT_EQ(stored.getInt(s.key, -1), s.stored) << s.key;
    stored.close();

    // The next run opens the screen on the stored values.
    std::vector<Json> again = {click(0.4, "MenuCanvas/SettingsButton")};
    // All readings can share one moment because this run presses no row button; the labels can
    // only come from the file.
    for (const auto& s : steps) again.push_back(text(0.5, row(s.row, "Value")));
    again.push_back(quit(0.6));
    auto next = run("MainMenu", again, settings, {"--pref", "privacy=1"});
    ASSERT_EQ(next.status, 0) << next.err;
    for (const auto& s : steps)
        EXPECT_EQ(dumpsOf(next, row(s.row, "Value") + ":Text")[0]["text"], s.shown) << s.key << " read back";
}

TEST(SettingsScreen, FromThePausePanelTheLookSettingsHoldAtOnceInTheMission) {
    const std::string settings = fl::test::tempDir() + "/pause-settings.db";
    std::remove(settings.c_str());
    // Reads the two look settings from the player's own component, so the test sees what the
    // mission uses and not what the screen shows.
    auto motor = [](double at) {
        return Json{{"at", at}, {"do", "dump"}, {"object", "@player"}, {"component", "LookMoveController"},
                    {"fields", {"lookSensitivity", "invertLook"}}};
    };
    std::vector<Json> actions = {{{"at", 0.3}, {"do", "key"}, {"key", "Return"}, {"state", "down"}},
                                 {{"at", 0.35}, {"do", "key"}, {"key", "Return"}, {"state", "up"}},
                                 click(0.5, "DialogCanvas/ObjectiveBox/Card/Body/Go"), motor(0.8),
                                 click(1.0, "MainCanvas/PauseButton"),
                                 click(1.1, "PanelCanvas/PausePanel/Card/Settings"), dump(1.15, "SettingsPanel/Screen"),
                                 click(1.2, row(0, "Raise")), click(1.25, row(0, "Raise")),
                                 click(1.3, row(2, "Raise"))};
    // Five presses between 1.40 and 1.48 bring the scope speed to half, well before CLOSE at 1.6.
    for (int i = 0; i < 5; ++i) actions.push_back(click(1.4 + 0.02 * i, row(1, "Lower")));
    actions.push_back(click(1.6, "SettingsPanel/Screen/Card/Close"));
    actions.push_back(dump(1.65, "PanelCanvas/PausePanel"));
    actions.push_back(click(1.7, "PanelCanvas/PausePanel/Card/Resume"));
    // This reading comes before the sights are raised, so it must show the ordinary look speed
    // even though the scope speed has changed too.
    actions.push_back(motor(2.0));
    // Through the sights the scope speed holds.
    actions.push_back({{"at", 2.2}, {"do", "button"}, {"name", "RB"}, {"state", "down"}});
    actions.push_back({{"at", 2.25}, {"do", "button"}, {"name", "RB"}, {"state", "up"}});
    actions.push_back(motor(2.5));
    actions.push_back(quit(2.6));
    auto r = run("GamePlay", actions, settings, {"--pref", "unlockedLevels=2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto look = dumpsOf(r, "@player:LookMoveController");
    // The readings at 0.8, 2.0 and 2.5 are indexed below, so a missing one has to stop the test
    // here.
    ASSERT_EQ(look.size(), 3u);
    EXPECT_EQ(look[0]["lookSensitivity"], 1.0);
    EXPECT_FALSE(look[0]["invertLook"]);
    EXPECT_TRUE(dumpsOf(r, "SettingsPanel/Screen")[0]["active"]);
    EXPECT_TRUE(dumpsOf(r, "PanelCanvas/PausePanel")[0]["active"]) << "CLOSE goes back to the pause panel";
    // The component holds a factor, not a percentage: 120% on the screen is 1.2 here. The
    // tolerance is needed because 1.2 has no exact binary form, unlike the 1.0 compared above.
    EXPECT_NEAR(look[1]["lookSensitivity"].get<double>(), 1.2, 1e-6);
    EXPECT_TRUE(look[1]["invertLook"]);
    // The button was released at 2.25 and the reading is at 2.5, so the sights stay up after a
    // single press.
    EXPECT_NEAR(look[2]["lookSensitivity"].get<double>(), 0.5, 1e-6) << "the scope's own speed";
}

TEST(SettingsScreen, QuitOnTheMenuAsksFirstAndThenEndsTheRun) {
    const std::string settings = fl::test::tempDir() + "/quit-button.db";
    std::remove(settings.c_str());
    // The script has no quit action of its own, so the run can end early only through the prompt's
    // Yes button; the five seconds are just an upper limit.
    auto r = run("MainMenu",
                 {dump(0.3, "MenuCanvas/QuitButton"), click(0.4, "MenuCanvas/QuitButton"),
                  dump(0.5, "PanelCanvas/ExitPanel"), click(0.6, "PanelCanvas/ExitPanel/Card/Yes")},
                 settings, {"--pref", "privacy=1", "--seconds", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(dumpsOf(r, "MenuCanvas/QuitButton")[0]["active"]) << "a desktop's menu has QUIT";
    EXPECT_TRUE(dumpsOf(r, "PanelCanvas/ExitPanel")[0]["active"]) << "the quit prompt first";
    ASSERT_EQ(r.records("quit").size(), 1u);
    // Yes is clicked at 0.6, so a quit before 0.7 is its doing; a run that lasted to the
    // five-second limit would fail here.
    EXPECT_LT(r.records("quit")[0]["time"].get<double>(), 0.7);
}

} // namespace
} // namespace game
