// The soldier range played headless through the game binary, from scripts
// and read back from traces: a round fired into a sentry's body and one
// into a sentry's head, the player walking into a sentry's detection volume
// and being fired on, and a hostage's death failing the mission.
#include "support/EngineFixture.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

// Plays whole scenarios in the game binary: each test hands over a list of timed actions, lets the
// run quit by itself, then judges it from the exit status, the log and audio records and the
// dumped state. Dumps are taken at chosen moments and come back in time order under the object's
// name, with the component's name after a colon where one was asked for. Events are timed from the
// log, and delays are proved by one dump shortly before the deadline and one shortly after. The
// last scenario runs on a cut-down copy of the scene, written out just before the game starts.
Json activate(double at, const char* object) { return {{"at", at}, {"do", "activate"}, {"object", object}, {"active", true}}; }

RunResult play(const std::vector<Json>& actions) {
    return fl::test::playScript(actions, {"--scene", "SoldierRange", "--scenes", std::string(FRONTLINE_TEST_DATA) + "/soldiers/scenes"});
}

// Game time of the first log line that reads `message`, or -1.
double timeOf(const RunResult& r, const std::string& message) {
    // Records are searched in order, so a message logged several times gives its earliest time.
    for (const auto& rec : r.records("log"))
        if (rec["message"] == message) return rec["time"].get<double>();
    // No game time is negative, so a test for a time above zero also fails when the message is
    // missing, and a test for below zero proves that it was not logged.
    return -1;
}

// The round is switched on at 0.5 s and kills within a tenth of a second, so the dumps at 2.6 and
// 2.8 s fall on either side of the 2.2 s delay.
TEST(SoldierRangeScenario, ARoundInTheBodyKillsAndTheBodyGoesTwoPointTwoSecondsLater) {
    auto r = play({activate(0.5, "BodyRound"), dump(0.7, "HUD/KillCounter", "Text", {"text"}),
                   dump(0.7, "SentryB", "EnemyAI", {"currentHealth", "isDead"}), dump(2.6, "SentryB"),
                   dump(2.8, "SentryB"), quit(3.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    const double death = timeOf(r, "EnemyDeath1");
    ASSERT_GT(death, 0.5);
    ASSERT_LT(death, 0.6);
    EXPECT_EQ(dumpsOf(r, "HUD/KillCounter:Text")[0]["text"], "1 / 10");
    EXPECT_EQ(dumpsOf(r, "SentryB:EnemyAI")[0]["currentHealth"], 0) << "two calls of 50";
    const auto body = dumpsOf(r, "SentryB");
    EXPECT_TRUE(body[0]["active"]) << "2.1 s after death";
    EXPECT_FALSE(body[1]["active"]) << "2.3 s after death";
}

TEST(SoldierRangeScenario, ARoundInTheHeadIsAHeadShotKill) {
    auto r = play({activate(0.5, "HeadRound"), dump(0.7, "SentryB", "Animator", {"parameters"}),
                   {{"at", 0.7}, {"do", "dump"}, {"static", "GameConstants"}, {"fields", {"isHeadshot", "enemyDeadCount"}}},
                   dump(0.7, "HUD/HeadshotText"), quit(1.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(timeOf(r, "headShot waj gaye !!"), 0);
    const auto constants = dumpsOf(r, "GameConstants")[0];
    // The static flag is already cleared by the kill, so the pose has to be confirmed from the
    // animator's own parameter below.
    EXPECT_FALSE(constants["isHeadshot"]);
    EXPECT_EQ(constants["enemyDeadCount"], 1);
    EXPECT_TRUE(dumpsOf(r, "HUD/HeadshotText")[0]["active"]);
    bool headShotPose = false;
    const Json parameters = dumpsOf(r, "SentryB:Animator")[0]["parameters"];
    // Parameters are dumped as a list of name and value pairs, hence the search. If the name is
    // missing, the result stays false and the check fails.
    for (const auto& p : parameters)
        if (p["name"] == "isHeadshot") headShotPose = p["value"] == true;
    EXPECT_TRUE(headShotPose);
}

// At z = 29 the player is 11 m from SentryB, just inside his 12 m volume. The alarm then travels
// from B to C and from C to A, which is why the fellows are dumped a little later than B himself.
TEST(SoldierRangeScenario, ThePlayerWalkingIntoASentrysVolumeIsChasedAndFiredOn) {
    auto r = play({move(0.5, "Player", {0, 0, 29}), dump(0.6, "SentryB", "EnemyAI", {"playerDetected"}),
                   dump(0.7, "SentryC", "EnemyAI", {"playerDetected"}), dump(0.7, "SentryA", "EnemyAI", {"playerDetected"}),
                   dump(6.0, "HUD/HealthBar", "Slider", {"value"}), dump(6.0, "SentryB/Rifle", "MuzzleFire", {"shouldShow"}),
                   quit(6.1)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(dumpsOf(r, "SentryB:EnemyAI")[0]["playerDetected"]);
    EXPECT_TRUE(dumpsOf(r, "SentryC:EnemyAI")[0]["playerDetected"]) << "B's fellow";
    EXPECT_TRUE(dumpsOf(r, "SentryA:EnemyAI")[0]["playerDetected"]) << "C's fellow";
    EXPECT_TRUE(dumpsOf(r, "SentryB/Rifle:MuzzleFire")[0]["shouldShow"]);
    EXPECT_LT(dumpsOf(r, "HUD/HealthBar:Slider")[0]["value"].get<double>(), 100.0) << "the player is hurt";
}

// The hit of 9 at 0.5 s is fatal to a hostage with 10 health, so the failure is due at 3.5 s,
// between the two panel dumps.
TEST(SoldierRangeScenario, AHostagesDeathFailsTheMissionThreeSecondsLater) {
    auto r = play({{{"at", 0.5}, {"do", "call"}, {"object", "Hostage"}, {"op", "Damage"}, {"args", {9}}},
                   dump(3.4, "HUD/LevelFailPanel"), dump(3.6, "HUD/LevelFailPanel"), quit(3.8)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto panel = dumpsOf(r, "HUD/LevelFailPanel");
    EXPECT_FALSE(panel[0]["active"]);
    EXPECT_TRUE(panel[1]["active"]);
    EXPECT_NEAR(timeOf(r, "GameOver"), 3.5, 0.05);
}

// The range with SentryB alone facing the player 9 m off, and two rounds
// waiting beside the player: one into his chest, one into where his head
// lies once he has fallen on his back.
std::string loneSentryRange() {
    // The shipped test scene is edited in memory, so this variant keeps following changes made to
    // the original.
    std::ifstream in(std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/soldiers/scenes/SoldierRange.scene.json");
    Json scene = Json::parse(in);
    Json kept = Json::array();
    for (auto& o : scene["objects"]) {
        const std::string name = o["name"];
        if (name == "SentryA" || name == "SentryC" || name == "Crouch" || name == "Changer") continue;
        if (name == "Player") o["transform"]["position"] = {0, 0, 31};
        // His fellow list is emptied because the sentries dropped above can no longer be referred
        // to.
        if (name == "SentryB") o["overrides"][""]["EnemyAI"]["enemyFellow"] = Json::array();
        kept.push_back(o);
    }
    // Aimed level from 1.2 m up. SentryB stands 8 m ahead and 1 m to the side, and atan(1/8) is
    // about 7.1 degrees, the turn given here.
    kept.push_back(Json::parse(R"({"id": "killRound", "name": "KillRound", "prefab": "SniperBullet", "active": false,
        "transform": {"position": [1, 1.2, 32], "rotation": [0, -7.1, 0]}})"));
    // Turned 6.2 degrees, it crosses the sentry's line about 9.2 m ahead, 1.2 m behind where he
    // stood. Pitched down 8.9 degrees, it has dropped about 1.45 m by then, to some 0.15 m above
    // the ground, where the head lies.
    kept.push_back(Json::parse(R"({"id": "fallenRound", "name": "FallenRound", "prefab": "SniperBullet", "active": false,
        "transform": {"position": [1, 1.6, 32], "rotation": [8.9, -6.2, 0]}})"));
    // The file keeps the scene's usual name in a directory of its own, so the game finds it by the
    // same name once pointed at that directory.
    scene["objects"] = kept;
    const std::string dir = fl::test::tempDir() + "/lone";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/SoldierRange.scene.json") << scene.dump(1);
    return dir;
}

// The second round goes off at 4.9 s, about 1.9 s after the kill, while the body is still there;
// it is switched off at about 5.2 s. The dump at 20 s leaves ample time for a late shot to show.
TEST(SoldierRangeScenario, ASentryKilledAndShotAgainNeverHurtsThePlayerAfterwards) {
    const std::string script = fl::test::writeTempFile("script.json", Json{{"actions", {
        dump(2.9, "HUD/HealthBar", "Slider", {"value"}), activate(3.0, "KillRound"),
        dump(3.2, "HUD/HealthBar", "Slider", {"value"}), activate(4.9, "FallenRound"),
        dump(20.0, "HUD/HealthBar", "Slider", {"value"}), dump(20.0, "SentryB/Rifle", "MuzzleFire", {"shouldShow"}),
        dump(20.0, "SentryB"), quit(20.1)}}}.dump(1));
    auto r = fl::test::runFrontline({"--scene", "SoldierRange", "--scenes", loneSentryRange(), "--script", script});
    ASSERT_EQ(r.status, 0) << r.err;
    const double death = timeOf(r, "EnemyDeath1");
    ASSERT_GT(death, 3.0);
    ASSERT_LT(death, 3.1);
    const auto health = dumpsOf(r, "HUD/HealthBar:Slider");
    // The three readings are before the kill, just after it and at the end. The middle one is the
    // baseline, as health lost before the kill is expected.
    ASSERT_EQ(health.size(), 3u);
    EXPECT_LT(health[0]["value"].get<double>(), 100.0) << "he was firing at the player until the kill";
    EXPECT_EQ(health[2]["value"], health[1]["value"]) << "15 s after the second round, no health lost since the kill";
    EXPECT_FALSE(dumpsOf(r, "SentryB")[0]["active"]);
    EXPECT_FALSE(dumpsOf(r, "SentryB/Rifle:MuzzleFire")[0]["shouldShow"]);
    int shotsAfterDeath = 0;
    // Each sound from the rifle later than the death adds one. This also catches a shot that
    // misses, which the health bar would not show.
    for (const auto& a : r.records("audio"))
        shotsAfterDeath += a["object"] == "SentryB/Rifle" && a["time"].get<double>() > death;
    EXPECT_EQ(shotsAfterDeath, 0);
    EXPECT_LT(timeOf(r, "headShot waj gaye !!"), 0) << "the second round passes through the fallen head";
    EXPECT_TRUE(r.errors().empty());
}

} // namespace
} // namespace game
