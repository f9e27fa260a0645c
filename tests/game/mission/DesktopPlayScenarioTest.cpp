// Mission 2 played headless as a person at a desktop plays it: every press
// goes in as a pointer, key or finger event at window pixels, through the
// pointer capture and the UI's hit test, and the trace shows what the
// player would see.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using fl::Json;

// Plays mission 2 by running the game on a JSON script of timed input and reading back the records
// it writes. Each test lists its actions, saves them to a temporary file, passes that file with
// stored preferences on the command line, and then checks the dumps. Dumps are matched by
// position, so adding, removing or moving a dump action shifts the indices and the asserted count
// below it. The tests cover mouse and keyboard, a pad alone, fingers alone, and the stored
// touch-control setting.
const char* kGo = "DialogCanvas/ObjectiveBox/Card/Body/Go";
// The wording of this hint tells which input the HUD is set for: a key name on a desktop, a tap
// once the screen has been touched.
const char* kHint = "MainCanvas/ShooterCanvas/WeaponSwitch/Hint";

// Builds one dump action. Component and fields go in only when given; with the object alone, the
// tests read "active" from the answer. A braced list such as {"screenRect"} arrives as a
// one-element JSON array.
Json dump(double at, const char* object, const char* component = nullptr, Json fields = Json::array()) {
    Json a = {{"at", at}, {"do", "dump"}, {"object", object}};
    if (component) a["component"] = component;
    if (!fields.empty()) a["fields"] = fields;
    return a;
}
Json keyTap(double at, const char* key) { return {{"at", at}, {"do", "keyboard"}, {"key", key}, {"state", "tap"}}; }

TEST(DesktopPlay, MissionTwoIsPlayedWithPointerKeysAndThenAFinger) {
    // The objective box opens 11.5 s in, over the running mission.
    const std::vector<Json> actions = {
        dump(12.0, kGo, "RectTransform", {"screenRect"}),
        {{"at", 12.0}, {"do", "pointer"}, {"object", kGo}, {"press", "click"}},
        dump(12.2, "@dialogScript"),
        dump(12.2, "@pistol", "Gun", {"timefire"}),
        dump(12.2, "@shootBtn", "RectTransform", {"screenRect"}),
        dump(12.2, kHint, "Text", {"text"}),
        // In play the captured pointer aims, and a click fires.
        {{"at", 12.5}, {"do", "pointer"}, {"delta", {200, 0}}},
        {{"at", 13.0}, {"do", "pointer"}, {"press", "click"}},
        dump(13.2, "@pistol", "Gun", {"timefire"}),
        {{"at", 13.5}, {"do", "call"}, {"object", "@healthBar"}, {"component", "Slider"}, {"op", "setValue"}, {"args", {40}}},
        keyTap(14.0, "H"),
        dump(14.2, "@healthBar", "Slider", {"value"}),
        dump(14.2, "@healthBarAmount", "Text", {"text"}),
        keyTap(15.0, "Escape"),
        dump(15.2, "@pausePanel"),
        keyTap(15.5, "Return"),
        dump(15.7, "@pausePanel"),
        // A finger on the screen: this is a touch screen after all.
        {{"at", 16.0}, {"do", "touch"}, {"finger", 3}, {"position", {640, 200}}, {"state", "tap"}},
        dump(16.2, "@shootBtn", "RectTransform", {"screenRect"}),
        dump(16.2, kHint, "Text", {"text"}),
        {{"at", 16.3}, {"do", "quit"}},
    };
    // This dump is the JSON library's own serialiser, with an indent of 1, not the helper above.
    const std::string path = fl::test::writeTempFile("script.json", Json{{"actions", actions}}.dump(1));
    // Nothing in the script picks a mission, so unlockedLevels=2 is what makes this mission 2.
    // Three health packs let the use of one show as a 2.
    const auto r = fl::test::runFrontline(
        {"--scene", "GamePlay", "--script", path, "--pref", "unlockedLevels=2", "--pref", "healthPacks=3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = r.records("dump");
    // An assertion that stops the test, because each index below relies on all twelve dump actions
    // having answered in script order.
    ASSERT_EQ(dumps.size(), 12u) << r.err;
    auto values = [&](std::size_t i) { return dumps.at(i)["values"]; };

    const Json go = values(0)["screenRect"];
    ASSERT_TRUE(go.is_array()) << "GO is on screen";
    EXPECT_GT(go[2].get<float>(), 0.0f);
    EXPECT_FALSE(values(1)["active"]) << "a click on GO closes the objective box";
    // The click on GO at 12.0 is the same press that fires in play, so a timefire still at 0 shows
    // that the UI kept it from the gun.
    EXPECT_EQ(values(2)["timefire"], 0) << "... and does not fire";
    EXPECT_TRUE(values(3)["screenRect"].is_null()) << "no FIRE button on a desktop";
    EXPECT_EQ(values(4)["text"], "Q to switch");
    // The gun's timefire holds the moment of the shot. The limit lies just under the click at 13.0
    // and well above the one on GO at 12.0, so only the later click can satisfy it.
    EXPECT_GT(values(5)["timefire"].get<float>(), 12.9f) << "a click in play fires";
    // The script lowers the bar to 40 at 13.5 so that the pack has something to restore: 40
    // becomes 100, and the count goes from 3 to 2.
    EXPECT_EQ(values(6)["value"], 100) << "H used a health pack";
    EXPECT_EQ(values(7)["text"], "2");
    EXPECT_TRUE(values(8)["active"]) << "Escape pauses";
    EXPECT_FALSE(values(9)["active"]) << "Enter presses RESUME";
    // The same button had a null rectangle in values(3); the only touch in the script comes
    // between the two dumps.
    EXPECT_TRUE(values(10)["screenRect"].is_array()) << "the touch controls show after a touch";
    EXPECT_EQ(values(11)["text"], "tap to switch");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();
}

// Each A presses whatever has the focus, so a step works only if the one before it left the right
// screen and focus. Times count from the main menu: with PLAY at 5.5, the objective box cannot
// open before 17 s, and GO at 24.0 leaves room for loading.
TEST(DesktopPlay, APadAloneGoesFromTheMainMenuThroughMissionTwoAndOn) {
    auto pad = [](double at, const char* button) { return Json{{"at", at}, {"do", "pad"}, {"button", button}, {"state", "tap"}}; };
    // The trigger is an axis, so its release needs an action of its own, 0.1 s after the pull.
    // Setting enemyDeadCount to 7 takes the place of the kills, and the 5 s that follow give the
    // win panel time to open.
    const std::vector<Json> actions = {
        pad(1.0, "A"),                             // ACCEPT, the privacy panel's default
        pad(2.0, "A"),                             // MISSIONS
        pad(4.0, "DPadDown"), pad(4.2, "DPadRight"), // the focus lands on mission 1, then moves to 2
        pad(4.5, "A"),                             // mission 2 picked: PLAY shows
        pad(5.5, "A"),                             // PLAY
        pad(24.0, "A"),                            // GO (the box opens 11.5 s into the mission)
        dump(24.5, "@dialogScript"),
        {{"at", 25.0}, {"do", "pad"}, {"axis", "RightTrigger"}, {"value", 1.0}},
        {{"at", 25.1}, {"do", "pad"}, {"axis", "RightTrigger"}, {"value", 0.0}},
        dump(25.5, "@pistol", "Gun", {"timefire"}),
        pad(26.0, "Start"),
        dump(26.5, "@pausePanel"),
        pad(27.0, "A"), // RESUME
        dump(27.5, "@pausePanel"),
        {{"at", 28.0}, {"do", "set"}, {"static", "GameConstants"}, {"field", "enemyDeadCount"}, {"value", 7}},
        dump(33.0, "@levelCompletePanel"),
        pad(33.5, "A"), // NEXT
        {{"at", 38.0}, {"do", "dump"}, {"static", "GameConstants"}, {"fields", {"activeLevel"}}},
        {{"at", 38.1}, {"do", "quit"}},
    };
    const std::string path = fl::test::writeTempFile("script.json", Json{{"actions", actions}}.dump(1));
    const auto r = fl::test::runFrontline({"--scene", "MainMenu", "--script", path, "--pref", "unlockedLevels=2"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> scenes;
    for (const auto& s : r.records("scene")) scenes.push_back(s["name"]);
    // The second GamePlay is NEXT opening the same scene again; the activeLevel dump at the end
    // tells the two missions apart.
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "LevelSelection", "GamePlay", "GamePlay"}));
    const auto dumps = r.records("dump");
    ASSERT_EQ(dumps.size(), 6u) << r.err;
    EXPECT_FALSE(dumps[0]["values"]["active"]) << "A pressed GO";
    EXPECT_GT(dumps[1]["values"]["timefire"].get<float>(), 24.0f) << "the right trigger fires";
    EXPECT_TRUE(dumps[2]["values"]["active"]) << "Start pauses";
    EXPECT_FALSE(dumps[3]["values"]["active"]) << "A pressed RESUME";
    EXPECT_TRUE(dumps[4]["values"]["active"]);
    EXPECT_EQ(dumps[5]["values"]["activeLevel"], 3) << "A pressed NEXT";
}

// The first tap aims at a bare screen position, before the objective box opens, because the
// on-screen controls that later steps press are shown only after a touch.
TEST(DesktopPlay, FingersAlonePlayMissionTwoOnTheOnScreenControls) {
    auto finger = [](double at, const char* object) {
        return Json{{"at", at}, {"do", "touch"}, {"finger", 1}, {"object", object}, {"state", "tap"}};
    };
    const std::vector<Json> actions = {
        {{"at", 2.0}, {"do", "touch"}, {"position", {640, 100}}, {"state", "tap"}}, // a touch screen
        finger(12.0, "DialogCanvas/ObjectiveBox/Card/Body/Go"),
        dump(12.2, "@dialogScript"),
        finger(13.0, "@shootBtn"),
        dump(13.2, "@pistol", "Gun", {"timefire"}),
        {{"at", 13.5}, {"do", "call"}, {"object", "@healthBar"}, {"component", "Slider"}, {"op", "setValue"}, {"args", {40}}},
        finger(14.0, "MainCanvas/ShooterCanvas/HealthPack"),
        dump(14.2, "@healthBar", "Slider", {"value"}),
        finger(15.0, "MainCanvas/PauseButton"),
        dump(15.2, "@pausePanel"),
        finger(15.5, "PanelCanvas/PausePanel/Card/Resume"),
        dump(15.7, "@pausePanel"),
        {{"at", 16.0}, {"do", "set"}, {"static", "GameConstants"}, {"field", "enemyDeadCount"}, {"value", 7}},
        finger(21.5, "PanelCanvas/LevelCompletePanel/Card/Next"),
        {{"at", 26.0}, {"do", "dump"}, {"static", "GameConstants"}, {"fields", {"activeLevel"}}},
        {{"at", 26.1}, {"do", "quit"}},
    };
    const std::string path = fl::test::writeTempFile("script.json", Json{{"actions", actions}}.dump(1));
    const auto r = fl::test::runFrontline(
        {"--scene", "GamePlay", "--script", path, "--pref", "unlockedLevels=2", "--pref", "healthPacks=3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = r.records("dump");
    ASSERT_EQ(dumps.size(), 6u) << r.err;
    EXPECT_FALSE(dumps[0]["values"]["active"]) << "a finger on GO";
    EXPECT_GT(dumps[1]["values"]["timefire"].get<float>(), 12.9f) << "a finger on FIRE";
    EXPECT_EQ(dumps[2]["values"]["value"], 100) << "a finger on MEDIC";
    EXPECT_TRUE(dumps[3]["values"]["active"]) << "a finger on the pause button";
    EXPECT_FALSE(dumps[4]["values"]["active"]) << "a finger on RESUME";
    // No dump looks at the win panel here, so this value alone proves both that it opened after
    // the kill count was set at 16.0 and that the tap at 21.5 reached NEXT.
    EXPECT_EQ(dumps[5]["values"]["activeLevel"], 3) << "a finger on NEXT";
}

// With no stored setting, the controls wait for a touch, as the first test shows. Setting 1 shows
// them before any touch, and 2 keeps them hidden even after one.
TEST(DesktopPlay, TheStoredSettingKeepsTheTouchControlsOnOrOff) {
    struct Case {
        int setting;
        bool shownBeforeATouch;
        bool shownAfter;
    };
    for (const Case c : {Case{1, true, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.setting);
        // GO has to be pressed first: with the HUD still off, the button would be missing for
        // either setting, and setting 2 would pass for the wrong reason.
        const std::vector<Json> actions = {
            {{"at", 12.0}, {"do", "keyboard"}, {"key", "Return"}, {"state", "tap"}}, // GO: the HUD shows
            dump(12.2, "@shootBtn", "RectTransform", {"screenRect"}),
            {{"at", 12.3}, {"do", "touch"}, {"position", {640, 200}}, {"state", "tap"}},
            dump(12.5, "@shootBtn", "RectTransform", {"screenRect"}),
            {{"at", 12.6}, {"do", "quit"}},
        };
        const std::string path = fl::test::writeTempFile("script.json", Json{{"actions", actions}}.dump(1));
        const auto r = fl::test::runFrontline({"--scene", "GamePlay", "--script", path, "--pref", "unlockedLevels=2",
                                               "--pref", "touchControls=" + std::to_string(c.setting)});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto dumps = r.records("dump");
        ASSERT_EQ(dumps.size(), 2u);
        // A button that is not on screen reports null instead of an array, so the type alone
        // answers whether it shows.
        EXPECT_EQ(dumps[0]["values"]["screenRect"].is_array(), c.shownBeforeATouch);
        EXPECT_EQ(dumps[1]["values"]["screenRect"].is_array(), c.shownAfter);
    }
}

} // namespace
} // namespace game
