// The mission spine played headless through scripts and read from traces:
// win rules and waves, completion timing, unlocking, the rating prompt,
// health packs, pause, enemy fire and the decided end-of-mission rules.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

// An operation of the mission controller.
Json call(double at, const char* op, Json args = Json::array()) {
    // Qualified because this function hides the one of the same name in fl::test; a plain call
    // would find this one instead.
    return fl::test::call(at, "GamePlayManager", op, std::move(args));
}

RunResult play(const std::vector<Json>& actions, std::vector<std::string> extra = {},
               const std::string& scenesDir = "") {
    // The scene option goes in front of the test's own options. A scenes directory is passed only
    // when a test builds its own scene, so the other tests play the scenes the program finds by
    // default.
    extra.insert(extra.begin(), {"--scene", "GamePlay"});
    if (!scenesDir.empty()) extra.insert(extra.end(), {"--scenes", scenesDir});
    return fl::test::playScript(actions, extra);
}

std::vector<Json> progression(const RunResult& r, const std::string& status) {
    // The tests use these records as the mission's history: one "start" per load of a mission,
    // then one "complete" or "fail". Their "score" is the mission's number, not points.
    return where(r, "analytics", "status", status);
}

// The sixth kill at 2.0 makes the completion due at 4.0, and the dumps at 3.9 and 4.1 stand on
// either side of it. The jump to twelve kills at 3.95 would bring a second completion at 5.95 if
// it started the delay again, which is why the script runs on until 6.0.
TEST(MissionSpine, MissionOneCompletesTwoSecondsAfterTheSixthKill) {
    auto r = play({setStatic(1.0, "enemyDeadCount", 5), dump(1.5, "PanelCanvas/LevelCompletePanel"),
                   setStatic(2.0, "enemyDeadCount", 6), dump(3.9, "PanelCanvas/LevelCompletePanel"),
                   setStatic(3.95, "enemyDeadCount", 12), dump(4.1, "PanelCanvas/LevelCompletePanel"),
                   dumpStatic(4.2), quit(6.0)},
                  {"--pref", "unlockedLevels=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto panel = dumpRecordsOf(r, "PanelCanvas/LevelCompletePanel");
    ASSERT_EQ(panel.size(), 3u);
    EXPECT_FALSE(panel[0]["values"]["active"]) << "five kills are not enough";
    EXPECT_FALSE(panel[1]["values"]["active"]) << "still within the 2 s after the sixth kill";
    EXPECT_TRUE(panel[2]["values"]["active"]);
    const auto complete = progression(r, "complete");
    ASSERT_EQ(complete.size(), 1u) << "kills after the rule fired change nothing";
    EXPECT_EQ(complete[0]["score"], 1);
    EXPECT_NEAR(complete[0]["time"].get<double>(), 4.0, 0.05);
    const auto constants = dumpRecordsOf(r, "GameConstants")[0]["values"];
    // Completing the mission already moves activeLevel on to the next one, while the finished
    // scene is still loaded.
    EXPECT_EQ(constants["activeLevel"], 2);
    EXPECT_TRUE(constants["isLevelComplete"]);
    const auto unlocked = where(r, "settings", "key", "unlockedLevels");
    ASSERT_FALSE(unlocked.empty());
    // The last write counts, since the first record is the --pref's own 1.
    EXPECT_EQ(unlocked.back()["value"], 2);
    // The completion's calls, in order: success interstitial, banner, analytics.
    std::vector<std::string> order;
    for (const auto& rec : r.trace) {
        // Leaves out the ads and analytics of the mission's start, so that the list begins with
        // the completion.
        if (rec["time"].get<double>() < 3.9) continue;
        // Records of other kinds, and some ads records, may lack these keys, hence the contains
        // and the value with a default.
        if (rec["kind"] == "ads" && rec.contains("placement")) order.push_back(rec["placement"]);
        if (rec["kind"] == "analytics" && rec.value("status", "") == "complete") order.push_back("complete");
    }
    // Must stop the test here: the next check builds a range of three from begin(), which would
    // run past the end of a shorter list.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
              (std::vector<std::string>{"showSuccessInterstitial", "showBanner", "complete"}));
}

// Each wave is switched on by the kill count and has to stay on as the count rises. Mission 2
// needs seven kills, mission 7 sixteen.
TEST(MissionSpine, WavesOfMissionsTwoAndSeven) {
    auto two = play({setStatic(0.5, "enemyDeadCount", 3), dump(0.7, "Missions/Mission2/Level2Wave1"),
                     setStatic(1.0, "enemyDeadCount", 6), dump(1.2, "Missions/Mission2/Level2Wave1"),
                     setStatic(1.5, "enemyDeadCount", 7), quit(4.0)},
                    {"--pref", "unlockedLevels=2"});
    ASSERT_EQ(two.status, 0) << two.err;
    const auto wave = dumpRecordsOf(two, "Missions/Mission2/Level2Wave1");
    EXPECT_TRUE(wave[0]["values"]["active"]) << "on at the third kill";
    EXPECT_TRUE(wave[1]["values"]["active"]) << "and it stays";
    ASSERT_EQ(progression(two, "complete").size(), 1u);
    EXPECT_EQ(progression(two, "complete")[0]["score"], 2);

    // At 0.5 four kills bring the first wave but not the second, which is on by the tenth. Fifteen
    // kills at 1.5 are read at 4.0, longer than the 2 s delay, so a completion at fifteen would
    // show. The sixteenth at 4.1 completes at about 6.1, before the dump at 6.5.
    auto seven = play({dump(0.2, "Missions/Mission7/Level6Wave1"), setStatic(0.5, "enemyDeadCount", 4),
                       dump(0.7, "Missions/Mission7/Level6Wave1"), dump(0.7, "Missions/Mission7/Level6Wave2"),
                       setStatic(1.0, "enemyDeadCount", 10), dump(1.2, "Missions/Mission7/Level6Wave2"),
                       setStatic(1.5, "enemyDeadCount", 15), dump(4.0, "PanelCanvas/LevelCompletePanel"),
                       setStatic(4.1, "enemyDeadCount", 16), dump(6.5, "PanelCanvas/LevelCompletePanel"),
                       quit(7.0)},
                      {"--pref", "unlockedLevels=7"});
    ASSERT_EQ(seven.status, 0) << seven.err;
    EXPECT_FALSE(dumpRecordsOf(seven, "Missions/Mission7/Level6Wave1")[0]["values"]["active"]);
    EXPECT_TRUE(dumpRecordsOf(seven, "Missions/Mission7/Level6Wave1")[1]["values"]["active"]);
    EXPECT_FALSE(dumpRecordsOf(seven, "Missions/Mission7/Level6Wave2")[0]["values"]["active"]);
    EXPECT_TRUE(dumpRecordsOf(seven, "Missions/Mission7/Level6Wave2")[1]["values"]["active"]);
    const auto panel = dumpRecordsOf(seven, "PanelCanvas/LevelCompletePanel");
    EXPECT_FALSE(panel[0]["values"]["active"]) << "fifteen kills are not enough";
    EXPECT_TRUE(panel[1]["values"]["active"]);
}

TEST(MissionSpine, ReplayingAnEarlierMissionNeverLowersTheUnlockedOne) {
    auto r = play({{{"at", 0.0}, {"do", "set"}, {"component", "LevelManager"}, {"field", "levelTest"}, {"value", true}},
                   {{"at", 0.0}, {"do", "set"}, {"component", "LevelManager"}, {"field", "level"}, {"value", 3}},
                   setStatic(0.5, "enemyDeadCount", 7), call(3.0, "restartGame"), dumpStatic(3.5), quit(4.0)},
                  {"--pref", "unlockedLevels=5"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(progression(r, "complete").size(), 1u);
    EXPECT_EQ(progression(r, "complete")[0]["score"], 3);
    // Completing mission 3 would unlock mission 4, which is below the stored 5, so nothing may be
    // written.
    EXPECT_TRUE(where(r, "settings", "key", "unlockedLevels").size() == 1u) << "only the --pref write";
    ASSERT_EQ(r.records("scene").size(), 2u) << "the restart reloaded the scene";
    const auto constants = dumpRecordsOf(r, "GameConstants")[0]["values"];
    // A completion moves activeLevel on to the next mission, so the restart has to go back to the
    // one just finished.
    EXPECT_EQ(constants["activeLevel"], 3) << "a restart after completion replays the completed mission";
    EXPECT_TRUE(constants["levelPicked"]) << "the replayed mission stays picked for a retry";
    const auto starts = progression(r, "start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["score"], 3);
}

// One round takes 3 s: six kills at t, the completion at t + 2, the prompt read at t + 2.3 and the
// restart at t + 2.4. The restart replays mission 1, so six kills are enough in every round. The
// count of completions has to outlive the scene's reload, or the third would never be reached.
TEST(MissionSpine, TheRatingPromptComesWithTheThirdAndSixthCompletion) {
    std::vector<Json> actions;
    double t = 0.5;
    for (int i = 0; i < 6; ++i) {
        actions.push_back(setStatic(t, "enemyDeadCount", 6));
        actions.push_back(dump(t + 2.3, "PanelCanvas/RateUsPanel"));
        actions.push_back(call(t + 2.4, "restartGame"));
        t += 3.0;
    }
    actions.push_back(quit(t));
    auto r = play(actions, {"--pref", "unlockedLevels=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(progression(r, "complete").size(), 6u);
    const auto prompt = dumpRecordsOf(r, "PanelCanvas/RateUsPanel");
    ASSERT_EQ(prompt.size(), 6u);
    std::vector<bool> shown;
    for (const auto& p : prompt) shown.push_back(p["values"]["active"]);
    // The false after the third round also shows that the prompt does not stay open across the
    // restart.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
}

TEST(MissionSpine, HealthPacksHealOnlyWhenNeededAndAvailable) {
    auto r = play({call(0.5, "healthBoost"), dump(0.6, "MainCanvas/ShooterCanvas/HealthPack/Count"),
                   {{"at", 1.0}, {"do", "set"}, {"object", "@healthBar"}, {"component", "Slider"}, {"field", "value"}, {"value", 40}},
                   call(1.1, "healthBoost"), dump(1.2, "@healthBar", "Slider", {"value"}),
                   dump(1.2, "@healthBarAmount", "Text", {"text"}),
                   {{"at", 1.5}, {"do", "set"}, {"object", "@healthBar"}, {"component", "Slider"}, {"field", "value"}, {"value", 30}},
                   call(1.6, "healthBoost"), call(1.7, "healthBoost"),
                   dump(1.8, "@healthBar", "Slider", {"value"}), quit(2.0)},
                  {"--pref", "healthPacks=2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto packs = where(r, "settings", "key", "healthPacks");
    // Every write of the key is a record, so a pack spent at full health would show up as a
    // fourth.
    ASSERT_EQ(packs.size(), 3u) << "the --pref, then one pack per heal";
    EXPECT_EQ(packs[1]["value"], 1);
    EXPECT_EQ(packs[2]["value"], 0);
    const auto health = dumpRecordsOf(r, "@healthBar:Slider");
    EXPECT_EQ(health[0]["values"]["value"], 100);
    EXPECT_EQ(dumpRecordsOf(r, "@healthBarAmount:Text")[0]["values"]["text"], "1");
    EXPECT_EQ(health[1]["values"]["value"], 100) << "the second pack healed, the third call found none";
    EXPECT_EQ(where(r, "audio", "clip", "medic").size(), 2u) << "no sound at full health";
}

// The sixth kill is set at 1.1, after the pause at 1.0, so its 2 s delay may only run once the
// game resumes at 20.1. The completion is then due at about 22.1, before the last dump at 22.5.
// The script's own times go on through the pause, or the resume would never be reached.
TEST(MissionSpine, PauseFreezesTheCountdownBombsAndDelayedCalls) {
    auto r = play({dump(0.5, "Timer", "Timer", {"timeLeft"}), call(1.0, "pauseGame"),
                   setStatic(1.1, "enemyDeadCount", 6), dump(2.0, "Timer", "Timer", {"timeLeft"}),
                   dump(20.0, "Timer", "Timer", {"timeLeft"}),
                   dump(20.0, "PanelCanvas/LevelCompletePanel"), call(20.1, "resumeGame"),
                   dump(22.5, "PanelCanvas/LevelCompletePanel"), quit(23.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto timer = dumpRecordsOf(r, "Timer:Timer");
    ASSERT_EQ(timer.size(), 3u);
    EXPECT_NEAR(timer[0]["values"]["timeLeft"].get<double>(), 199.5, 0.05);
    // Compared exactly: the two dumps are 18 s apart and not even one frame may be taken off the
    // countdown between them.
    EXPECT_EQ(timer[1]["values"]["timeLeft"], timer[2]["values"]["timeLeft"]) << "paused: no time passes";
    std::size_t bombsWhilePaused = 0;
    // Counted by realtime, which goes on while the game's clock stands still. Each comparison adds
    // 0 or 1.
    for (const auto& a : where(r, "audio", "object", "BombSmoke"))
        bombsWhilePaused += a["realtime"].get<double>() > 1.1 && a["realtime"].get<double>() < 20.0;
    EXPECT_EQ(bombsWhilePaused, 0u);
    const auto panel = dumpRecordsOf(r, "PanelCanvas/LevelCompletePanel");
    EXPECT_FALSE(panel[0]["values"]["active"]) << "the delayed completion waits for the game to resume";
    EXPECT_TRUE(panel[1]["values"]["active"]);
    EXPECT_EQ(where(r, "ads", "placement", "showPauseMenuInterstitial").size(), 1u);
}

TEST(MissionSpine, CountdownStartsAtEachMissionsLength) {
    // Mission 5 has 70 s, mission 8 has 320 s and mission 1 has 200 s. The text is read a tenth of
    // a second in and still shows the full length, so it cannot simply drop the fraction of a
    // second.
    const std::pair<int, const char*> cases[] = {{5, "1:10"}, {8, "5:20"}, {1, "3:20"}};
    for (const auto& [mission, shown] : cases) {
        auto r = play({dump(0.1, "@timerText", "Text", {"text"}), quit(0.2)},
                      {"--pref", "unlockedLevels=" + std::to_string(mission)});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(dumpRecordsOf(r, "@timerText:Text")[0]["values"]["text"], shown) << mission;
    }
}

// The gameplay scene with one enemy rifle aimed at the player's start in
// mission 1, always firing.
std::string sceneWithShooter() {
    // Starts from the real gameplay scene instead of a cut-down copy, so the shooter meets the
    // same player, HUD and controller as in the game. If the file can't be read, the parse throws
    // and the test fails.
    const std::string source = std::string(FRONTLINE_SOURCE_DIR) + "/scenes/GamePlay.scene.json";
    std::ifstream in(source);
    Json scene = Json::parse(in);
    // The "@" names in MuzzleFire point to the ids of the two children. The flash starts inactive,
    // and the aim is turned half a circle about the vertical axis to face the player.
    scene["objects"].push_back(Json::parse(R"({
        "name": "Shooter", "transform": {"position": [0, 6.5, -30]},
        "components": [{"type": "MuzzleFire", "shouldShow": true, "muzzleFire": "@flash", "fpsCam": "@aim"}],
        "children": [
            {"id": "flash", "name": "Flash", "active": false},
            {"id": "aim", "name": "Aim", "transform": {"rotation": [0, 180, 0]}}
        ]})"));
    const std::string dir = fl::test::tempDir() + "/scenes";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // run reads it. It keeps the scene's file name because --scene GamePlay looks it up by name in
    // the given directory.
    std::ofstream(dir + "/GamePlay.scene.json") << scene.dump(1);
    return dir;
}

// The shot before 0.9 does no damage. From about 1.0 on each shot takes 10: one has landed by 1.2,
// leaving 90, and five by 5.5, leaving 50. The tenth, at about 10 s, brings the health to 0.
TEST(MissionSpine, EnemyFireTakesTenAShotOnceASecondAndKillsThePlayer) {
    auto r = play({dump(0.9, "@healthBar", "Slider", {"value"}),
                   dump(1.2, "@healthBar", "Slider", {"value"}),
                   dump(1.35, "@bloodSplash", "Image", {"color"}),
                   dump(5.5, "@healthBar", "Slider", {"value"}), quit(13.0)},
                  {"--pref", "unlockedLevels=1"}, sceneWithShooter());
    ASSERT_EQ(r.status, 0) << r.err;
    const auto health = dumpRecordsOf(r, "@healthBar:Slider");
    EXPECT_EQ(health[0]["values"]["value"], 100) << "the first shot comes before the controller is known";
    EXPECT_EQ(health[1]["values"]["value"], 90);
    EXPECT_EQ(health[2]["values"]["value"], 50);
    // Index 3 of a colour is its alpha. The dump at 1.35 falls while the overlay from the hit at
    // about 1.0 is still rising.
    EXPECT_GT(dumpRecordsOf(r, "@bloodSplash:Image")[0]["values"]["color"][3].get<double>(), 0.0) << "the overlay flashes";
    const auto fail = progression(r, "fail");
    ASSERT_EQ(fail.size(), 1u);
    // The tenth damaging shot at about 10 s calls death; GameOver follows 2 s later.
    EXPECT_NEAR(fail[0]["time"].get<double>(), 12.0, 0.1);
    const auto death = where(r, "log", "message", "death");
    ASSERT_EQ(death.size(), 1u);
    EXPECT_NEAR(death[0]["time"].get<double>(), 10.0, 0.1);
}

// Each run calls the same end twice and then the other one. Only the first call may count, in the
// analytics, the ads and the panels alike, so a late kill can't turn a loss into a win, nor a late
// loss spoil a win.
TEST(MissionSpine, AMissionEndsOnceWhicheverEndComesFirst) {
    auto r = play({call(0.5, "GameOver"), call(0.6, "GameOver"), call(0.7, "LevelComplete"),
                   dump(0.8, "PanelCanvas/LevelCompletePanel"), quit(1.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(progression(r, "fail").size(), 1u);
    EXPECT_EQ(where(r, "ads", "placement", "showFailureInterstitial").size(), 1u);
    EXPECT_TRUE(progression(r, "complete").empty());
    EXPECT_FALSE(dumpRecordsOf(r, "PanelCanvas/LevelCompletePanel")[0]["values"]["active"]);

    auto won = play({call(0.5, "LevelComplete"), call(0.6, "LevelComplete"), call(0.7, "GameOver"),
                     dump(0.8, "PanelCanvas/LevelFailPanel"), quit(1.0)});
    ASSERT_EQ(won.status, 0) << won.err;
    EXPECT_EQ(progression(won, "complete").size(), 1u);
    EXPECT_EQ(where(won, "ads", "placement", "showSuccessInterstitial").size(), 1u);
    EXPECT_TRUE(progression(won, "fail").empty());
    EXPECT_FALSE(dumpRecordsOf(won, "PanelCanvas/LevelFailPanel")[0]["values"]["active"]);
}

// Mission 1 has 200 s, and the dumps at 199.9 and 200.1 stand on either side of zero. Unlike a
// death, which waits 2 s before GameOver, running out of time fails the mission at once.
TEST(MissionSpine, RunningOutOfTimeFailsWhenTheCountdownReachesZero) {
    auto r = play({dump(199.9, "PanelCanvas/LevelFailPanel"), dump(199.9, "@timerText", "Text", {"text"}),
                   dump(200.1, "PanelCanvas/LevelFailPanel"), dump(200.1, "@timerText", "Text", {"text"}),
                   quit(200.2)},
                  {"--pref", "unlockedLevels=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto panel = dumpRecordsOf(r, "PanelCanvas/LevelFailPanel");
    EXPECT_FALSE(panel[0]["values"]["active"]) << "a tenth of a second is left of the 200";
    EXPECT_TRUE(panel[1]["values"]["active"]);
    const auto clock = dumpRecordsOf(r, "@timerText:Text");
    // The clock already reads 0:00 with a tenth of a second left, so only the panel tells the two
    // moments apart. It also has to stay at 0:00 afterwards.
    EXPECT_EQ(clock[0]["values"]["text"], "0:00");
    EXPECT_EQ(clock[1]["values"]["text"], "0:00");
    const auto fail = progression(r, "fail");
    ASSERT_EQ(fail.size(), 1u);
    EXPECT_NEAR(fail[0]["time"].get<double>(), 200.0, 0.03);
}

TEST(MissionSpine, TheFailPanelSaysWhatEndedTheMission) {
    // Half a second is left at 0.5, so the countdown ends at about 1.0 and the test need not play
    // the full 200 s.
    const Json timeIsUp = {{"at", 0.5}, {"do", "set"}, {"object", "Timer"}, {"component", "Timer"},
                           {"field", "timeLeft"}, {"value", 0.5}};
    // Mission 6's doctor shot by the guards.
    const Json hostageShot = {{"at", 0.5}, {"do", "call"}, {"object", "@m6doctor"}, {"component", "HostageFollow"},
                              {"op", "Damage"}, {"args", {100}}};
    struct Case {
        Json cause;
        const char* line;
        int mission;
    };
    // The last row calls GameOver with no cause before it, which has to give the general line. The
    // hostage row needs mission 6, where the doctor is; the others use mission 1.
    const Case cases[] = {{timeIsUp, "Time ran out.", 1},
                          {call(0.5, "death"), "You were taken down.", 1},
                          {hostageShot, "The hostage was killed.", 6},
                          {call(0.5, "GameOver"), "The mission was lost.", 1}};
    for (const auto& [cause, line, mission] : cases) {
        // The timer's cause is a "set" and has no "op", so it gets a name of its own for the
        // failure messages.
        const std::string op = cause.value("op", "timer");
        // A death reaches GameOver only 2 s later, at about 2.5; reading at 4.0 leaves room for
        // the slowest of the causes.
        auto r = play({cause, dump(4.0, "@failReason", "Text", {"text"}), quit(4.1)},
                      {"--pref", "unlockedLevels=" + std::to_string(mission)});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(progression(r, "fail").size(), 1u) << op;
        EXPECT_EQ(dumpRecordsOf(r, "@failReason:Text")[0]["values"]["text"], line) << op;
    }
}

// After a completion, Replay plays the completed mission again; a failure's
// Retry and the pause panel's Restart then replay it too, until Next moves
// on to the mission after it.
TEST(MissionSpine, RetryAndRestartDuringAReplayPlayTheReplayedMission) {
    // Six loads give six starts. The first completion, at about 2.5, already raises unlockedLevels
    // to 2, so a reload that went by that key would start mission 2 at the Replay, the Retry or
    // the Restart. The second completion comes at about 6.5, and only the Next after it may move
    // on to mission 2, which the last Retry then repeats.
    auto r = play({setStatic(0.5, "enemyDeadCount", 6), call(3.0, "restartGame"),        // complete 1, Replay
                   call(3.5, "GameOver"), call(3.6, "restartGameWithAd"),                // fail, Retry
                   call(4.0, "pauseGame"), call(4.1, "restartGameWithAd"),               // pause, Restart
                   setStatic(4.5, "enemyDeadCount", 6), call(7.0, "contiune"),           // complete 1, Next
                   call(7.5, "GameOver"), call(7.6, "restartGameWithAd"),                // fail 2, Retry
                   call(8.0, "toMainMenu"), dumpStatic(8.5), quit(8.6)},
                  {"--pref", "unlockedLevels=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<int> started;
    for (const auto& s : progression(r, "start")) started.push_back(s["score"]);
    EXPECT_EQ(started, (std::vector<int>{1, 1, 1, 1, 2, 2}));
    const auto unlocked = where(r, "settings", "key", "unlockedLevels");
    ASSERT_FALSE(unlocked.empty());
    // Completing mission 1 a second time must leave the unlocked mission at 2.
    EXPECT_EQ(unlocked.back()["value"], 2);
    EXPECT_FALSE(dumpRecordsOf(r, "GameConstants")[0]["values"]["levelPicked"]) << "the menus drop the pick";
}

// Every button of the HUD and its panels makes one click sound: its own, or
// the controller's for the operations that play it.
TEST(MissionSpine, EveryHudClickPlaysOneSound) {
    const char* pause = "MainCanvas/PauseButton";
    const char* resume = "PanelCanvas/PausePanel/Card/Resume";
    const char* weapons = "MainCanvas/ShooterCanvas/WeaponSwitch";
    const char* medic = "MainCanvas/ShooterCanvas/HealthPack";
    const char* menu = "PanelCanvas/LevelFailPanel/Card/Menu";
    const char* no = "PanelCanvas/ConfirmPanel/Card/No";
    const char* retry = "PanelCanvas/LevelFailPanel/Card/Retry";
    // Past the opening first: the HUD is hidden under it.
    std::vector<Json> actions = {{{"at", 0.2}, {"do", "key"}, {"key", "Return"}, {"state", "down"}},
                                 {{"at", 0.25}, {"do", "key"}, {"key", "Return"}, {"state", "up"}}};
    double t = 0.5;
    // The order matters: Resume can only be clicked while the pause panel is open, and the two HUD
    // buttons after it need the game to be running again.
    for (const char* button : {pause, resume, weapons, medic}) {
        actions.push_back({{"at", t}, {"do", "click"}, {"object", button}});
        t += 0.5;
    }
    // The fail panel has to be open before its buttons can be clicked, so the loop below adds its
    // half second before each click. Menu opens the confirm panel, and No closes it again so that
    // Retry can be reached.
    actions.push_back(call(t, "GameOver"));
    for (const char* button : {menu, no, retry}) {
        t += 0.5;
        actions.push_back({{"at", t}, {"do", "click"}, {"object", button}});
    }
    actions.push_back(quit(t + 0.5));
    auto r = play(actions);
    ASSERT_EQ(r.status, 0) << r.err;
    std::size_t clicks = 0;
    // A stop record is not a sound heard, so it is left out; each other record of the clip adds
    // one.
    for (const auto& a : where(r, "audio", "clip", "click")) clicks += a["op"] != "stop";
    EXPECT_EQ(clicks, 7u) << "one sound for each of seven clicks";
}

TEST(MissionSpine, ASpentBombEffectLeavesNothingBehind) {
    const Json bomb = Json::array({"bombObj"});
    // A dump without its time, copied twice and stamped below. It names a component and no object,
    // so its records are found under "GamePlayManager[0]".
    Json at = {{"do", "dump"}, {"component", "GamePlayManager"}, {"fields", bomb}};
    Json first = at, later = at;
    first["at"] = 0.45;
    later["at"] = 7.3;
    auto r = play({first, later, quit(7.35)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = dumpRecordsOf(r, "GamePlayManager[0]");
    ASSERT_EQ(dumps.size(), 2u);
    // The rest depends on this draw. If a change to the random numbers brings no bomb by 0.45, the
    // test stops here, because the empty reference at 7.3 would then prove nothing.
    ASSERT_EQ(dumps[0]["values"]["bombObj"], "BombSmoke") << "the first draw of this seed brings a bomb";
    EXPECT_TRUE(dumps[1]["values"]["bombObj"].is_null()) << "its smoke has cleared and the whole effect is gone";
}

// Ten rises of 0.07 s make the image black 0.7 s after the call at 0.5. It is still black at 1.6,
// 1.1 s after the start, because the first fall of 0.15 s is due only at 1.15 s. Eleven falls
// after the hold end at 2.65 s, or 3.15 on the script's clock, before the dumps at 3.3.
TEST(MissionSpine, TheBlackFadeRisesInTenStepsHoldsAndFallsBack) {
    auto r = play({call(0.5, "start_fading"), dump(0.86, "@fadeImg", "Image", {"color"}),
                   dump(1.6, "@fadeImg", "Image", {"color"}), dump(1.6, "@fadeImg"),
                   dump(3.3, "@fadeImg"), dump(3.3, "@fadeImg", "Image", {"color"}), quit(3.4)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto colour = dumpRecordsOf(r, "@fadeImg:Image");
    ASSERT_EQ(colour.size(), 3u);
    // At 0.86 the fade is 0.36 s old, just past its fifth step; the tolerance lets the dump fall
    // one step to either side.
    EXPECT_NEAR(colour[0]["values"]["color"][3].get<double>(), 0.5, 0.11) << "five steps of 0.07 s";
    EXPECT_NEAR(colour[1]["values"]["color"][3].get<double>(), 1.0, 0.01) << "held black";
    EXPECT_TRUE(dumpRecordsOf(r, "@fadeImg")[0]["values"]["active"]);
    EXPECT_FALSE(dumpRecordsOf(r, "@fadeImg")[1]["values"]["active"]) << "hidden once faded back (about 2.7 s: float steps from 1 take eleven tenths to pass 0)";
    // Compared exactly, so a remainder of the float steps left in the alpha would fail.
    EXPECT_EQ(colour[2]["values"]["color"], Json::parse("[0, 0, 0, 0]"));
}

TEST(MissionSpine, AtFifteenFramesASecondTheBlackFadeKeepsItsTimesAndAPauseHoldsIt) {
    // Every frame is 1/15 s. Timed from its first frame the fade is black at
    // 0.7 s, holds to 1.0 s and is gone by 2.65 s, each step on the first
    // frame it falls due. Timing each step from the one before, a 0.07 s
    // step took two frames and a 0.15 s one three: black at 1.33 s and gone
    // at 3.87 s.
    const std::vector<std::string> slow = {"--dt", std::to_string(1.0 / 15.0)};
    // The fade ends at about 3.15 on the script's clock, and the dumps at 2.95 and 3.4 stand on
    // either side of it. Delays that add up from step to step would leave the image showing at
    // 3.4.
    auto r = play({call(0.5, "start_fading"), dump(1.35, "@fadeImg", "Image", {"color"}),
                   dump(2.95, "@fadeImg"), dump(3.4, "@fadeImg"), quit(3.5)},
                  slow);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto colour = dumpRecordsOf(r, "@fadeImg:Image");
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_NEAR(colour[0]["values"]["color"][3].get<double>(), 1.0, 0.01) << "black after 0.85 s, and held";
    const auto shown = dumpRecordsOf(r, "@fadeImg");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0]["values"]["active"]) << "still falling back 2.45 s after the start";
    EXPECT_FALSE(shown[1]["values"]["active"]) << "gone 2.9 s after the start";

    // Paused for 2 s of real time while it falls back, it ends 2 s later.
    auto paused = play({call(0.5, "start_fading"), call(2.0, "pauseGame"), call(4.0, "resumeGame"),
                        dump(4.9, "@fadeImg"), dump(5.4, "@fadeImg"), quit(5.5)},
                       slow);
    ASSERT_EQ(paused.status, 0) << paused.err;
    const auto held = dumpRecordsOf(paused, "@fadeImg");
    // Without the pause the fade would end at about 3.15; the 2 s from 2.0 to 4.0 move that to
    // about 5.15, between the dumps at 4.9 and 5.4.
    ASSERT_EQ(held.size(), 2u);
    EXPECT_TRUE(held[0]["values"]["active"]) << "the pause held the fade";
    EXPECT_FALSE(held[1]["values"]["active"]);
}

TEST(MissionSpine, AtFifteenFramesASecondTheRedOverlayKeepsItsLength) {
    // Ten rises 0.1 s apart, a 0.1 s hold and the falls: gone about 2.2 s
    // after the hit at any frame rate. Timing each step from the one
    // before, every 0.1 s step took two frames at 15 a second and the
    // overlay still showed 2.45 s after the hit.
    const Json hit = {{"at", 0.5}, {"do", "call"}, {"component", "bloodSplash"}, {"op", "start_fading"},
                      {"args", Json::array()}};
    auto r = play({hit, dump(1.3, "@bloodSplash", "Image", {"color"}),
                   dump(2.95, "@bloodSplash", "Image", {"color"}), quit(3.0)},
                  {"--dt", std::to_string(1.0 / 15.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto colour = dumpRecordsOf(r, "@bloodSplash:Image");
    ASSERT_EQ(colour.size(), 2u);
    // About eight of the ten rises are done by then; 0.6 leaves room for a step or two that falls
    // on a later frame.
    EXPECT_GT(colour[0]["values"]["color"][3].get<double>(), 0.6) << "risen most of the way 0.8 s after the hit";
    // Only an upper bound, since float steps down from 1 may end a little below zero.
    EXPECT_LE(colour[1]["values"]["color"][3].get<double>(), 0.001) << "faded away 2.45 s after the hit";
}

// The operation is called by its registered name, "contiune", so the spelling has to match. The
// first scene record is the run's own start and the second the reload, which the name alone could
// not tell apart.
TEST(MissionSpine, ContinueLoadsTheGameplayScene) {
    auto r = play({call(0.5, "contiune"), quit(1.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto scenes = r.records("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "GamePlay");
}

// With 9 unlocked no mission is left to play, so the gameplay scene stores continueButton as 0 and
// hands over to the level selection with no action from the script.
TEST(MissionSpine, WithEveryMissionDoneThePlayerGoesToLevelSelection) {
    auto r = play({dumpStatic(0.5), quit(1.0)}, {"--pref", "unlockedLevels=9"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();
    const auto cont = where(r, "settings", "key", "continueButton");
    ASSERT_EQ(cont.size(), 1u);
    EXPECT_EQ(cont[0]["value"], 0);
    ASSERT_EQ(r.records("scene").size(), 2u);
    EXPECT_EQ(r.records("scene")[1]["name"], "LevelSelection");
}

} // namespace
} // namespace game
