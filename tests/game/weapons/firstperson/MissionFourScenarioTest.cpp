// Mission 4 played headless on the first-person rig from a script
// (tests/data/firstperson/mission4.json): after the hand-over the player
// walks along the ridge, looks round, fires the pistol at the first sentry,
// zooms in and out (the crosshair hidden meanwhile), is given the assault rifle (weapon 4) and fires it at
// the second, reloading by himself when the magazine runs dry.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using fl::Json;

// Pitch in degrees that puts the pistol's sights on a sentry's head 7 m off.
constexpr double kLevelWithTheHead = 0.0;

// The values of the dump records of `target`, in order.
std::vector<Json> dumps(const fl::test::RunResult& run, const std::string& target) {
    std::vector<Json> out;
    for (const Json& r : run.records("dump"))
        if (r["target"] == target) out.push_back(r["values"]);
    return out;
}

TEST(MissionFourScenario, ThePlayerMovesLooksFiresBothGunsZoomsAndReloads) {
    const auto run = fl::test::runFrontline({"--scene", "GamePlay", "--pref", "unlockedLevels=4", "--script",
                                             std::string(FRONTLINE_TEST_DATA) + "/firstperson/mission4.json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();

    const auto walked = dumps(run, "FPPlayer:FPPlayerController");
    ASSERT_EQ(walked.size(), 1u);
    EXPECT_NEAR(walked[0]["SmoothPosition"][2].get<double>(), -44 + 3.5, 0.2) << "a second at walking speed";

    const auto player = dumps(run, "FPPlayer:FPPlayerEventHandler");
    ASSERT_EQ(player.size(), 4u);
    EXPECT_GT(player[0]["Rotation"][1].get<double>(), 1.0) << "the look stick turned him right";
    EXPECT_TRUE(player[1]["Zoom"].get<bool>());
    EXPECT_FALSE(player[2]["Zoom"].get<bool>()) << "the second tap, after the quarter second";
    EXPECT_EQ(player[3]["CurrentWeaponIndex"], 4) << "the hand-over's weapon";
    EXPECT_TRUE(player[3]["Reload"].get<bool>()) << "three rounds gone: the rifle reloads by itself";

    const auto crosshair = dumps(run, "@pistolAim");
    ASSERT_EQ(crosshair.size(), 2u);
    EXPECT_FALSE(crosshair[0]["active"].get<bool>()) << "the pistol's crosshair hides while zoomed";
    EXPECT_TRUE(crosshair[1]["active"].get<bool>()) << "and comes back with the zoom's end";

    const auto first = dumps(run, "EnemyAI[1]");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["currentHealth"], 100 - 34) << "one pistol round of the hit-scan kind";
    const auto zoomed = dumps(run, "@fpCamera:FPPlayerCamera");
    ASSERT_EQ(zoomed.size(), 1u);
    EXPECT_LT(zoomed[0]["CurrentFieldOfView"].get<double>(), 50.0) << "towards the pistol's 45 degrees";

    const auto kills = dumps(run, "GameConstants");
    ASSERT_EQ(kills.size(), 2u);
    EXPECT_EQ(kills[0]["enemyDeadCount"], 1) << "the pistol's sentry";
    EXPECT_EQ(kills[1]["enemyDeadCount"], 2) << "and the assault rifle's";
    const auto pistol = dumps(run, "@fpPistol:FPPlayerWeapon");
    ASSERT_EQ(pistol.size(), 1u);
    EXPECT_EQ(pistol[0]["AmmoCount"], 5);
    const auto rifle = dumps(run, "@fpAssaultRifle:FPPlayerWeapon");
    ASSERT_EQ(rifle.size(), 1u);
    EXPECT_EQ(rifle[0]["SpareAmmo"], 120 - 30) << "one full magazine taken from the spare rounds";
}

// After the hand-over the player stands 7 m from the first sentry, his
// sights level with the sentry's head, and fires one pistol round: the
// framework's head path kills him with a head shot, heard once. His walk
// up to there is heard as footsteps.
TEST(MissionFourScenario, APistolRoundInTheHeadIsAHeadShotAndHisWalkIsHeard) {
    auto at = [](double t, Json action) {
        action["at"] = t;
        return action;
    };
    const Json actions = Json::array({
        at(0.2, {{"do", "activate"}, {"object", "@followCam"}, {"active", false}}),
        at(0.2, {{"do", "activate"}, {"object", "@mainCanvas"}, {"active", true}}),
        at(0.3, {{"do", "move"}, {"component", "EnemyAI"}, {"index", 1}, {"position", {0, 0, -30}}}),
        at(0.3, {{"do", "move"}, {"object", "FPPlayer"}, {"position", {0, 0.05, -44}}}),
        at(0.5, {{"do", "axis"}, {"name", "Vertical"}, {"value", 1}}),
        at(1.5, {{"do", "axis"}, {"name", "Vertical"}, {"value", 0}}),
        at(1.55, {{"do", "dump"}, {"object", "FPPlayer/Footsteps"}, {"component", "Footsteps"}, {"fields", {"steps"}}}),
        at(2.0, {{"do", "move"}, {"object", "FPPlayer"}, {"position", {0, 0, -37}}}),
        at(2.0, {{"do", "set"}, {"object", "FPPlayer"}, {"component", "FPPlayerEventHandler"}, {"field", "Rotation"},
                 {"value", {kLevelWithTheHead, 0}}}),
        at(2.2, {{"do", "button"}, {"name", "Attack"}, {"state", "down"}}),
        at(2.25, {{"do", "button"}, {"name", "Attack"}, {"state", "up"}}),
        at(2.5, {{"do", "dump"}, {"component", "EnemyAI"}, {"index", 1}, {"fields", {"isDead", "currentHealth"}}}),
        at(2.5, {{"do", "dump"}, {"static", "GameConstants"}, {"fields", {"enemyDeadCount", "isHeadshot"}}}),
        at(2.5, {{"do", "dump"}, {"object", "@headshotText"}}),
        at(2.5, {{"do", "dump"}, {"object", "@enemyCounter"}, {"component", "Text"}, {"fields", {"text"}}}),
        at(2.6, {{"do", "quit"}}),
    });
    const std::string script = fl::test::writeTempFile("m4head.json", Json{{"actions", actions}}.dump(1));
    const auto run = fl::test::runFrontline({"--scene", "GamePlay", "--pref", "unlockedLevels=4", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.errors().empty()) << run.errors().front();

    const auto steps = dumps(run, "FPPlayer/Footsteps:Footsteps");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_GE(steps[0]["steps"], 2) << "3.5 m walked";
    EXPECT_LE(steps[0]["steps"], 5);
    int footfalls = 0;
    for (const Json& r : run.records("audio"))
        if (r["object"] == "FPPlayer/Footsteps" && r["clip"] == "footstep") ++footfalls;
    EXPECT_EQ(footfalls, steps[0]["steps"].get<int>()) << "each step is heard";

    const auto sentry = dumps(run, "EnemyAI[1]");
    ASSERT_EQ(sentry.size(), 1u);
    EXPECT_TRUE(sentry[0]["isDead"].get<bool>());
    EXPECT_LE(sentry[0]["currentHealth"].get<int>(), 0) << "the head path's 100 points";
    const auto constants = dumps(run, "GameConstants");
    ASSERT_EQ(constants.size(), 1u);
    EXPECT_EQ(constants[0]["enemyDeadCount"], 1);
    EXPECT_FALSE(constants[0]["isHeadshot"].get<bool>()) << "used up by the kill";
    const auto label = dumps(run, "@headshotText");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_TRUE(label[0]["active"].get<bool>()) << "HEADSHOT! shown";
    int headShotSounds = 0;
    for (const Json& r : run.records("audio"))
        if (r["clip"] == "headshot" && (r["op"] == "play" || r["op"] == "playOneShot")) ++headShotSounds;
    EXPECT_EQ(headShotSounds, 1);
    const auto counter = dumps(run, "@enemyCounter:Text");
    ASSERT_EQ(counter.size(), 1u);
    EXPECT_EQ(counter[0]["text"], "ESCORT") << "mission 4's goal, not a count of kills";
}

// On the first-person rig Escape pauses the mission with its panel and
// resumes it, as on the rifle (P stays the rig's own pause).
TEST(MissionFourScenario, EscapePausesTheMissionAndResumesIt) {
    using namespace fl::test;
    const auto run = playMission(4, {Json{{"at", 0.2}, {"do", "activate"}, {"object", "@followCam"}, {"active", false}},
                                     Json{{"at", 0.2}, {"do", "activate"}, {"object", "@mainCanvas"}, {"active", true}},
                                     key(1.0, "Escape", "down"), key(1.05, "Escape", "up"),
                                     dump(1.2, "PanelCanvas/PausePanel"), key(1.3, "Escape", "down"),
                                     key(1.35, "Escape", "up"), dump(1.5, "PanelCanvas/PausePanel"), quit(1.6)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(activeAt(run, "PanelCanvas/PausePanel", 0)) << "paused";
    EXPECT_FALSE(activeAt(run, "PanelCanvas/PausePanel", 1)) << "resumed";
}

} // namespace
} // namespace game::test
