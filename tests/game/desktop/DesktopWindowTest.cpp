// A person at a desktop plays from the first-run privacy panel into
// mission 2 and on to mission 3 in a real window under a virtual X display
// (Xvfb, Mesa's software OpenGL), with pointer and key events only, put on
// the window's own event queue: ACCEPT and mission 2 are clicked, MISSIONS,
// PLAY and RESUME pressed with Enter or Space, GO clicked with the pointer
// free over the running mission, then in play the captured pointer turns
// and fires, H uses a health pack, Escape pauses and NEXT is pressed with
// Enter. The run is offline, so no full-screen ad comes between. The kills
// that finish the mission are set by the script (aiming at walking soldiers
// in real time is the bot's job, not a fixed script's). Skipped only when
// xvfb-run is missing.
#include "platform/core/Json.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fl::test {
namespace {

Json act(double at, Json fields) {
    fields["at"] = at;
    return fields;
}
Json click(double at, const char* object) { return act(at, {{"do", "pointer"}, {"object", object}, {"press", "click"}}); }
Json tap(double at, const char* key) { return act(at, {{"do", "keyboard"}, {"key", key}, {"state", "tap"}}); }
Json dump(double at, const char* object, const char* component = nullptr, const char* field = nullptr) {
    Json a = {{"do", "dump"}, {"object", object}};
    if (component) a["component"] = component;
    if (field) a["fields"] = Json::array({field});
    return act(at, a);
}

TEST(DesktopWindow, PrivacyPanelToMissionThreeWithPointerAndKeysOnly) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    // Real seconds, with room for a slow software-drawn window: the
    // objective box waits for GO however late it comes.
    const std::vector<Json> actions = {
        click(2.0, "PanelCanvas/PrivacyPanel/Card/Accept"),
        tap(4.0, "Return"), // MISSIONS
        click(7.0, "LevelCanvas/Mission2"),
        tap(9.0, "Space"), // PLAY
        click(32.0, "DialogCanvas/ObjectiveBox/Card/Body/Go"),
        dump(33.0, "@dialogScript"),
        act(34.0, {{"do", "pointer"}, {"delta", {300, 0}}}),
        act(35.0, {{"do", "pointer"}, {"press", "click"}}),
        act(36.0, {{"do", "call"}, {"object", "@healthBar"}, {"component", "Slider"}, {"op", "setValue"}, {"args", {40}}}),
        tap(37.0, "H"),
        tap(38.0, "Escape"),
        dump(40.0, "@pausePanel"),
        tap(40.5, "Return"), // RESUME
        dump(42.0, "@pausePanel"),
        dump(42.0, "@pistol", "Gun", "timefire"),
        dump(42.0, "@healthBar", "Slider", "value"),
        act(42.5, {{"do", "set"}, {"static", "GameConstants"}, {"field", "enemyDeadCount"}, {"value", 7}}),
        dump(48.0, "@levelCompletePanel"),
        tap(48.5, "Return"), // NEXT
        act(57.0, {{"do", "dump"}, {"static", "GameConstants"}, {"fields", {"activeLevel"}}}),
        act(57.5, {{"do", "quit"}}),
    };
    const std::string dir = tempDir();
    const std::string script = writeTempFile("desktop-window.json", Json{{"actions", actions}}.dump(1));
    const std::string trace = dir + "/desktop-window.jsonl";
    const std::string log = dir + "/desktop-window.log";
    std::filesystem::remove(dir + "/desktop-window.db");
    std::string output;
    const int status = runGameInWindow(xvfb, {"--script", script, "--trace", trace, "--settings",
                                              dir + "/desktop-window.db", "--pref", "unlockedLevels=2", "--pref",
                                              "healthPacks=3", "--seconds", "90", "--offline"}, log, output);
    ASSERT_EQ(status, 0) << output;

    std::vector<Json> dumps;
    std::vector<std::string> scenes;
    std::ifstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        Json rec;
        std::string error;
        ASSERT_TRUE(parseJson(line, rec, error)) << error;
        if (rec["kind"] == "dump") dumps.push_back(rec["values"]);
        if (rec["kind"] == "scene") scenes.push_back(rec["name"]);
        EXPECT_NE(rec["kind"], "error") << line;
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"MainMenu", "LevelSelection", "GamePlay", "GamePlay"}));
    ASSERT_EQ(dumps.size(), 7u) << output;
    EXPECT_FALSE(dumps[0]["active"]) << "a click on GO closes the objective box";
    EXPECT_TRUE(dumps[1]["active"]) << "Escape pauses";
    EXPECT_FALSE(dumps[2]["active"]) << "Enter presses RESUME";
    EXPECT_GT(dumps[3]["timefire"].get<float>(), 0.0f) << "a click in play fires";
    EXPECT_EQ(dumps[4]["value"], 100) << "H used a health pack";
    EXPECT_TRUE(dumps[5]["active"]) << "mission 2 complete";
    EXPECT_EQ(dumps[6]["activeLevel"], 3) << "Enter pressed NEXT";
}

} // namespace
} // namespace fl::test
