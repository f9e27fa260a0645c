// A full-screen ad as a player meets it in a real window under a virtual X
// display: no viewer closes it by itself, so the mission loading under the
// play button's interstitial must wait, its game time standing still and
// its sound held, until the back key closes the ad. Skipped only when
// xvfb-run is missing.
#include "platform/core/Json.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fl::test {
namespace {

std::vector<Json> readTrace(const std::string& path) {
    std::vector<Json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(Json::parse(line, nullptr, false));
    return out;
}

const Json* first(const std::vector<Json>& trace, const char* kind, const char* key, const char* value) {
    for (const Json& r : trace)
        if (r.value("kind", "") == kind && r.value(key, "") == value) return &r;
    return nullptr;
}

TEST(AdWindow, TheMissionUnderThePlayButtonsInterstitialStartsWhenTheBackKeyClosesIt) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    const std::string dir = tempDir();
    // New Game once the ads have loaded; the back key well after the
    // mission has loaded under the ad; then a few seconds of the mission.
    const std::string script = writeTempFile("ad-window-script.json", R"({"actions": [
        {"at": 3.0, "do": "click", "object": "MenuCanvas/NewGameButton"},
        {"at": 9.0, "do": "key", "key": "Escape", "state": "down"},
        {"at": 9.1, "do": "key", "key": "Escape", "state": "up"},
        {"at": 11.0, "do": "quit"}]})");
    const std::string trace = dir + "/ad-window.jsonl", log = dir + "/ad-window.log";
    std::string output;
    const int status = runGameInWindow(xvfb, {"--scene", "MainMenu", "--settings", dir + "/ad-window.db", "--pref",
                                              "privacy=1", "--pref", "ConsentSet=1", "--script", script, "--trace",
                                              trace}, log, output);
    ASSERT_EQ(status, 0) << output;
    const std::vector<Json> t = readTrace(trace);
    const Json* opening = first(t, "ads", "call", "interstitial.opening");
    const Json* closed = first(t, "ads", "call", "interstitial.closed");
    const Json* mission = first(t, "scene", "name", "GamePlay");
    const Json* held = first(t, "audio", "op", "holdAll");
    const Json* released = first(t, "audio", "op", "releaseAll");
    ASSERT_TRUE(opening && closed && mission) << "the play button's interstitial and the mission\n" << output;
    ASSERT_TRUE(held && released) << "the game's sound is held under the ad";
    const double shownAt = (*opening)["time"].get<double>();
    const double closedAtReal = (*closed)["realtime"].get<double>();
    EXPECT_GT(closedAtReal, 8.9) << "closed by the back key, not before";
    EXPECT_LT((*mission)["realtime"].get<double>(), closedAtReal) << "the mission became active under the ad";
    // Game time stood still from the ad's opening to its closing, the
    // mission's activation included.
    EXPECT_EQ((*mission)["time"].get<double>(), shownAt);
    EXPECT_EQ((*closed)["time"].get<double>(), shownAt);
    for (const Json& r : t) {
        if (r["realtime"].get<double>() < closedAtReal && r["frame"].get<int>() > (*opening)["frame"].get<int>()) {
            ASSERT_EQ(r["time"].get<double>(), shownAt) << r.dump();
        }
    }
    // After it, the mission's clock runs from where it stood: its opening
    // starts with the ad gone.
    const Json& last = t.back();
    ASSERT_EQ(last.value("kind", ""), "quit");
    const double gameAfter = last["time"].get<double>() - shownAt;
    const double realAfter = last["realtime"].get<double>() - closedAtReal;
    EXPECT_GT(gameAfter, 0.5);
    EXPECT_LE(gameAfter, realAfter + 0.05);
}

} // namespace
} // namespace fl::test
