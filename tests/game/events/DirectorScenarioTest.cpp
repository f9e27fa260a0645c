// The openings and the closing scene of the gameplay scene, played headless
// from scripts: the enemy fly-by of every mission and its hand-over to the
// player, mission 1's opening cut scene before it, mission 4's closing
// scene, and what stops or holds a sequence.
#include "support/EngineFixture.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

// Plays whole missions from timed script actions, then checks the dumps, log lines and analytics
// records that the run left behind. A test lists its actions, runs them through playMission,
// asserts a zero exit status and then reads the results. Dumps are kept under a key, either the
// object or object:component, and an index counts the dumps of that key in time order. Timed steps
// are mostly checked by a pair of dumps, one just before the step is due and one just after. The
// helper here builds the action that calls an operation on the GamePlayManager.
Json call(double at, const char* op) {
    return {{"at", at}, {"do", "call"}, {"component", "GamePlayManager"}, {"op", op}};
}

// Matches the whole message, and each match adds 1, so a caller can tell a line logged once from
// one logged twice.
std::size_t logged(const RunResult& r, const std::string& message) {
    std::size_t n = 0;
    for (const auto& rec : r.records("log")) n += rec["message"] == message;
    return n;
}

// The fly-by of one mission: the rig's target at each step, the fade
// (the black image coming up) and the hand-over.
struct FlyBy {
    int mission;
    double fade;
    std::array<const char*, 4> enemies; // shown in this order
};

// Covers missions 2 to 8. Mission 1 reaches its fly-by only after a cut scene, which shifts its
// times, so it has a test of its own.
TEST(EnemyFlyBy, EveryMissionShowsFourEnemiesFadesAndHandsOverAtEleven) {
    // Mission 2 has three soldiers in the field: its fourth is the first of
    // the wave waiting in the barracks.
    const FlyBy cases[] = {{2, 9.5, {"@m2g1", "@m2g2", "@m2g3", "@m2w1"}}, {3, 9.5, {"@m3y1", "@m3y2", "@m3y3", "@m3w1"}},
                           {4, 9.5, {"@m4n1", "@m4n2", "@m4n3", "@m4f1"}}, {5, 9.5, {"@m5w1", "@m5w2", "@m5w3", "@m5w4"}},
                           {6, 9.5, {"@m6c1", "@m6c2", "@m6c3", "@m6c4"}}, {7, 9.5, {"@m7f1", "@m7f2", "@m7f3", "@m7f4"}},
                           {8, 9.0, {"@m8s1", "@m8s2", "@m8s3", "@m8s4"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.mission));
        // Mission 4 is played on the first-person framework's rig.
        const bool four = c.mission == 4;
        const char* player = four ? "@fpPlayer" : "@player";
        const char* handler = four ? "FPWeaponHandler" : "WeaponHandler";
        std::vector<Json> actions;
        // The rig changes target at the start and 2.5, 5.0 and 7.5 s later. These times fall about
        // 0.1 s or more after a change, so dump k shows enemy k.
        for (double at : {0.2, 2.6, 5.1, 7.6}) actions.push_back(dump(at, "@followCam", "FreeLookCam", {"target"}));
        // Brackets the fade: for 9.5 the dumps fall at 9.45 and 9.58 s, for mission 8's 9.0 at
        // 8.95 and 9.08 s. They become index 0 and 1 of @fadeImg.
        actions.push_back(dump(c.fade - 0.05, "@fadeImg"));
        actions.push_back(dump(c.fade + 0.08, "@fadeImg"));
        // Brackets the hand-over at 11 s. For these objects index 0 is the state before it and
        // index 1 the state after.
        for (double at : {10.95, 11.1}) {
            actions.push_back(dump(at, "@followCam"));
            actions.push_back(dump(at, player));
            actions.push_back(dump(at, "@dialogScript"));
            actions.push_back(dump(at, "@mainCanvas"));
        }
        // From here on the objects are dumped once, after the hand-over, so their index 0 already
        // means the later state.
        actions.push_back(dump(11.1, "@level1Friends"));
        actions.push_back(dump(11.1, "@level3Friends"));
        actions.push_back(dump(11.1, "@planeSound", "AudioSource", {"volume"}));
        actions.push_back(dump(11.1, player, "PlayerInventory", {"itemTypes"}));
        actions.push_back(dump(11.1, player, handler, {"startWeapon"}));
        actions.push_back(dump(11.1, "@dialogText", "Text", {"text"}));
        actions.push_back(quit(11.2));
        auto r = playMission(c.mission, actions);
        // The lookups below rely on the dumps being there, so a failed run must stop here. ASSERT
        // returns from the whole test, which also skips the missions left in the list.
        ASSERT_EQ(r.status, 0) << r.err;
        const auto targets = dumpsOf(r, "@followCam:FreeLookCam");
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(targets.at(k)["target"], c.enemies[static_cast<std::size_t>(k)]) << k;
        EXPECT_FALSE(activeAt(r, "@fadeImg", 0)) << "fade not yet";
        EXPECT_TRUE(activeAt(r, "@fadeImg", 1)) << "fade started";
        EXPECT_TRUE(activeAt(r, "@followCam", 0));
        EXPECT_FALSE(activeAt(r, "@dialogScript", 0));
        EXPECT_FALSE(activeAt(r, "@mainCanvas", 0));
        EXPECT_FALSE(activeAt(r, "@followCam", 1));
        EXPECT_TRUE(activeAt(r, player, 1));
        EXPECT_TRUE(activeAt(r, "@dialogScript", 1));
        EXPECT_TRUE(activeAt(r, "@mainCanvas", 1));
        EXPECT_TRUE(activeAt(r, "@level1Friends", 0)) << "both friendly groups, whatever the mission";
        EXPECT_TRUE(activeAt(r, "@level3Friends", 0));
        EXPECT_EQ(dumpsOf(r, "@planeSound:AudioSource")[0]["volume"], 1.0);
        EXPECT_NE(dumpsOf(r, "@dialogText:Text")[0]["text"], "") << "the objective line";
        // Only mission 4's wounded commander comes with a kit and a start weapon.
        EXPECT_EQ(dumpsOf(r, std::string(player) + ":PlayerInventory")[0]["itemTypes"],
                  four ? Json::array({"MedicKit"}) : Json::array());
        EXPECT_EQ(dumpsOf(r, std::string(player) + ":" + handler)[0]["startWeapon"], four ? 4 : 0);
        // The count is checked in the other missions too, so a line logged outside mission 4 fails
        // as surely as a missing one.
        EXPECT_EQ(logged(r, "manHurt"), four ? 1u : 0u);
    }
}

TEST(EnemyFlyBy, PausingHoldsTheSequenceAndResumingKeepsTheRemainingDelay) {
    // Script time runs on through the pause, or the resume at 8 s would not come. The third enemy
    // is due at 5 s, so at the pause 1 s of its delay is left; without the hold the dump at 7 s
    // would show @m2g3. The four lost seconds move the hand-over from 11 to 15 s, between the last
    // two dumps.
    auto r = playMission(2, {call(4.0, "pauseGame"), dump(7.0, "@followCam", "FreeLookCam", {"target"}),
                             call(8.0, "resumeGame"), dump(14.9, "@followCam"), dump(15.1, "@followCam"), quit(15.2)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dumpsOf(r, "@followCam:FreeLookCam")[0]["target"], "@m2g2") << "held at the second enemy";
    EXPECT_TRUE(activeAt(r, "@followCam", 0)) << "four seconds of pause push the hand-over to 15 s";
    EXPECT_FALSE(activeAt(r, "@followCam", 1));
}

// The gameplay scene with mission 2's fly-by list cut to three enemies.
std::string sceneWithThreeEnemies() {
    std::ifstream in(std::string(FRONTLINE_SOURCE_DIR) + "/scenes/GamePlay.scene.json");
    Json scene = Json::parse(in);
    bool cut = false;
    for (auto& o : scene["objects"]) {
        // The default keeps an object that has no id from throwing; it simply does not match.
        if (o.value("id", "") != "followCam") continue;
        for (auto& c : o["components"])
            if (c["type"] == "enemyFollowCamera") {
                // Index 3 is the fourth entry, so the first three enemies keep their places and
                // times.
                c["level2Enemies"].erase(3);
                cut = true;
            }
    }
    // Guards the edit itself: if the object or component were renamed in the scene, the copy would
    // still hold four enemies and the caller's failures would mislead.
    EXPECT_TRUE(cut);
    const std::string dir = fl::test::tempDir() + "/three-enemies";
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller hands the directory to the game. The file keeps the scene's own name because the
    // run is given a directory, not a file.
    std::ofstream(dir + "/GamePlay.scene.json") << scene.dump(1);
    return dir;
}

TEST(EnemyFlyBy, AtFifteenFramesASecondTheHandOverStillComesElevenSecondsAfterTheStart) {
    // Every frame is 1/15 s, and the fly-by starts on the first: its steps
    // fall due at 1/15 s plus 2.5, 5.0, 7.5 and 11.0 s, which are not whole
    // frames. Chaining the delays would run each step up to a frame late
    // and hand over at 11.2 s; timed from the start it comes at 11.07 s.
    constexpr double kFrame = 1.0 / 15.0;
    // The start frame plus 11 s is 11.067 s, so the dumps are asked for at 11.047 and 11.127 s.
    // The second lies before 11.2 s, so a hand-over delayed by chained steps would still show the
    // camera active and fail.
    auto r = playMission(2, {dump(kFrame + 11.0 - 0.02, "@followCam"), dump(kFrame + 11.0 + 0.06, "@followCam"),
                             dump(kFrame + 11.0 + 0.06, "@dialogScript"), quit(11.3)},
                         {"--dt", std::to_string(kFrame)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(activeAt(r, "@followCam", 0)) << "not before 11 s";
    EXPECT_FALSE(activeAt(r, "@followCam", 1)) << "handed over on the frame it fell due";
    EXPECT_TRUE(activeAt(r, "@dialogScript", 0));
}

TEST(EnemyFlyBy, AListOfThreeEnemiesStopsAfterTheThird) {
    // The times follow the full sequence: 5.1 s shows the third enemy, 7.6 s would show a fourth,
    // 9.6 s lies past the fade and 12 s past the hand-over. The run itself must still end with
    // status 0, so the failing step may not bring the game down.
    auto r = playMission(2, {dump(5.1, "@followCam", "FreeLookCam", {"target"}), dump(7.6, "@followCam", "FreeLookCam", {"target"}),
                             dump(9.6, "@fadeImg"), dump(12.0, "@followCam"), dump(12.0, "@dialogScript"), quit(12.1)},
                         {"--scenes", sceneWithThreeEnemies()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto targets = dumpsOf(r, "@followCam:FreeLookCam");
    EXPECT_EQ(targets[0]["target"], "@m2g3");
    EXPECT_EQ(targets[1]["target"], "@m2g3") << "no fourth target";
    EXPECT_FALSE(activeAt(r, "@fadeImg", 0)) << "no fade";
    EXPECT_TRUE(activeAt(r, "@followCam", 0)) << "no hand-over";
    EXPECT_FALSE(activeAt(r, "@dialogScript", 0));
    // Searches for the step's name inside the message, so the wording around it may change without
    // breaking the test.
    bool named = false;
    for (const auto& rec : r.records("log"))
        named = named || rec["message"].get<std::string>().find("enemyFollowCamera.fifthScene") != std::string::npos;
    EXPECT_TRUE(named) << "the engine's error names the step that stopped";
}

TEST(EnemyFlyBy, AMissionNumberWithoutContentLeavesTheCameraOnAndSchedulesNothing) {
    // The numbers on either side of the missions with content, 1 to 8.
    for (int mission : {0, 9}) {
        SCOPED_TRACE(mission);
        // The run is launched as mission 1, so the number is replaced at time 0, half a second
        // before the camera is switched on.
        const Json test = {{"at", 0.0}, {"do", "set"}, {"component", "LevelManager"}, {"field", "levelTest"}, {"value", true}};
        const Json level = {{"at", 0.0}, {"do", "set"}, {"component", "LevelManager"}, {"field", "level"}, {"value", mission}};
        const Json on = {{"at", 0.5}, {"do", "activate"}, {"object", "@followCam"}, {"active", true}};
        // By 12 s a fly-by would have faded and handed over, so a step scheduled by mistake would
        // show in these dumps.
        auto r = playMission(1, {test, level, on, dump(12.0, "@followCam"), dump(12.0, "@followCam", "FreeLookCam", {"target"}),
                                 dump(12.0, "@dialogScript"), dump(12.0, "@fadeImg"), quit(12.1)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(activeAt(r, "@followCam", 0));
        EXPECT_TRUE(dumpsOf(r, "@followCam:FreeLookCam")[0]["target"].is_null());
        EXPECT_FALSE(activeAt(r, "@dialogScript", 0));
        EXPECT_FALSE(activeAt(r, "@fadeImg", 0));
        // The streamed front() is evaluated only when the check fails, so it is not called on an
        // empty list.
        EXPECT_TRUE(r.errors().empty()) << r.errors().front();
    }
}

TEST(OpeningCutScene, MissionOnePlaysItsShotsThenTheFlyByAndHandsOverAtThirtySix) {
    auto follow = [](double at) { return dump(at, "@level1Director", "SmoothFollow", {"target", "height", "distance"}); };
    // One run covers the whole timeline, so the indexes below count per object: @fadeImg is dumped
    // at 19.45, 19.6, 34.2 and 34.35 s (0 to 3), @followCam at 24.9, 25.1 and 36.15 s (0 to 2).
    // Adding a dump in between shifts the later indexes of that object.
    auto r = playMission(1, {follow(3.4), follow(3.6), follow(6.1), dump(1.0, "@planeSound", "AudioSource", {"volume"}),
                             dump(9.4, "@level1Director"), dump(9.6, "@level1Director"),
                             dump(9.6, "@level1Director", "Camera", {"enabled"}), dump(9.6, "@shoreShots"),
                             dump(19.45, "@fadeImg"), dump(19.6, "@fadeImg"), dump(20.6, "@shotDunes"), dump(20.6, "@shotBunker"),
                             dump(24.9, "@followCam"), dump(25.1, "@followCam"), dump(25.1, "@level1Cutscene"),
                             dump(25.1, "@followCam", "FreeLookCam", {"target"}), dump(33.0, "@followCam", "FreeLookCam", {"target"}),
                             dump(34.2, "@fadeImg"), dump(34.35, "@fadeImg"),
                             dump(35.95, "@dialogScript"), dump(36.15, "@dialogScript"), dump(36.15, "@followCam"),
                             dump(36.15, "@level1Friends"), dump(36.15, "@planeSound", "AudioSource", {"volume"}),
                             dump(36.15, "@airRaid", "AudioSource", {"volume"}), quit(36.2)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto follows = dumpsOf(r, "@level1Director:SmoothFollow");
    EXPECT_TRUE(follows[0]["target"].is_null()) << "the first shot holds still";
    // Compares the whole object, so the dump must hold exactly these three fields; their order
    // does not matter, and 20 equals 20.0.
    EXPECT_EQ(follows[1], Json::parse(R"({"target": "@landingCraft", "height": 20, "distance": 20})"));
    EXPECT_EQ(follows[2], Json::parse(R"({"target": "@beachHead", "height": 3, "distance": 5})"));
    // The plane sound is nearly silent during the cut scene and reaches 1.0 by the hand-over. 0.01
    // has no exact binary form, hence the tolerance; 1.0 and 0.25 below are exact and can be
    // compared directly.
    EXPECT_NEAR(dumpsOf(r, "@planeSound:AudioSource")[0]["volume"].get<double>(), 0.01, 1e-6);
    EXPECT_TRUE(activeAt(r, "@level1Director", 0));
    EXPECT_FALSE(activeAt(r, "@level1Director", 1));
    EXPECT_FALSE(dumpsOf(r, "@level1Director:Camera")[0]["enabled"]);
    EXPECT_TRUE(activeAt(r, "@shoreShots", 0));
    EXPECT_FALSE(activeAt(r, "@fadeImg", 0));
    EXPECT_TRUE(activeAt(r, "@fadeImg", 1)) << "the fade at 19.5 s";
    EXPECT_FALSE(activeAt(r, "@shotDunes", 0));
    EXPECT_TRUE(activeAt(r, "@shotBunker", 0));
    EXPECT_FALSE(activeAt(r, "@followCam", 0));
    EXPECT_TRUE(activeAt(r, "@followCam", 1)) << "the fly-by follows at 25 s";
    EXPECT_FALSE(activeAt(r, "@level1Cutscene", 0));
    // The fly-by starts at 25 s, so its last target is due at 32.5 s, before the dump at 33 s, and
    // its hand-over at 25 + 11 = 36 s.
    EXPECT_EQ(dumpsOf(r, "@followCam:FreeLookCam")[0]["target"], "@m1w1");
    EXPECT_EQ(dumpsOf(r, "@followCam:FreeLookCam")[1]["target"], "@m1e1");
    EXPECT_FALSE(activeAt(r, "@fadeImg", 2)) << "mission 1 fades 1.7 s after its last enemy";
    EXPECT_TRUE(activeAt(r, "@fadeImg", 3));
    EXPECT_FALSE(activeAt(r, "@dialogScript", 0));
    EXPECT_TRUE(activeAt(r, "@dialogScript", 1));
    EXPECT_FALSE(activeAt(r, "@followCam", 2));
    EXPECT_TRUE(activeAt(r, "@level1Friends", 0));
    EXPECT_EQ(dumpsOf(r, "@planeSound:AudioSource")[1]["volume"], 1.0);
    EXPECT_EQ(dumpsOf(r, "@airRaid:AudioSource")[0]["volume"], 0.25);
    EXPECT_EQ(logged(r, "cutscene"), 1u);
}

TEST(ClosingCutScene, MissionFoursClosingSceneCompletesItOnceAtSixSecondsAndRunsOn) {
    // Set at 12 s, after the fly-by has handed over at 11 s, so the closing scene does not overlap
    // the opening.
    const Json cleared = {{"at", 12.0}, {"do", "set"}, {"static", "GameConstants"}, {"field", "firstObjectiveCleared"},
                          {"value", true}};
    // The scene starts at 13.5 s. The dumps at 14 and 17.2 s catch its first and second shots, and
    // the panel is switched off at 20 s, just after the completion at 19.5 s. The dumps at 24.5 s
    // then look for the third step.
    auto r = playMission(4, {cleared, dump(14.0, "@player"), dump(14.0, "@stretcherShot"), dump(17.2, "@stretcherShot"),
                             dump(17.2, "@campShot"), {{"at", 20.0}, {"do", "call"}, {"component", "GamePlayManager"},
                                                {"op", "toggleComplatePanel"}, {"args", {false}}},
                             dump(24.5, "@level4Director"), dump(24.5, "@campShots"), quit(25.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(activeAt(r, "@player", 0));
    EXPECT_TRUE(activeAt(r, "@stretcherShot", 0));
    EXPECT_FALSE(activeAt(r, "@stretcherShot", 1));
    EXPECT_TRUE(activeAt(r, "@campShot", 0));
    // Collects the times instead of stopping at the first match, so that a mission reported
    // complete twice fails the size check.
    std::vector<double> complete;
    for (const auto& rec : r.records("analytics"))
        if (rec.value("status", "") == "complete") complete.push_back(rec["time"].get<double>());
    ASSERT_EQ(complete.size(), 1u);
    // The objective at 12 s starts the scene 1.5 s later; it completes 6 s after that.
    EXPECT_NEAR(complete[0], 19.5, 0.1);
    EXPECT_FALSE(activeAt(r, "@level4Director", 0)) << "the chain ran on to its third step";
    EXPECT_TRUE(activeAt(r, "@campShots", 0));
}

} // namespace
} // namespace game
