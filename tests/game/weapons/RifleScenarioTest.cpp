// The rifle played headless through the game binary with nothing but the
// player's inputs: take the sniper rifle, turn to the sentry 60 m to the
// right, zoom in, hold breath and fire. The trace shows the head shot, the
// slow motion and the view handed back.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using fl::Json;
using namespace fl::test;

// The helpers each build one entry of the input script: a time, an action, what it acts on and its
// new state or value.
Json key(double at, const char* name, bool down) { return {{"at", at}, {"do", "key"}, {"key", name}, {"state", down ? "down" : "up"}}; }
Json button(double at, const char* name, bool down) {
    return {{"at", at}, {"do", "button"}, {"name", name}, {"state", down ? "down" : "up"}};
}
Json axis(double at, const char* name, double value) { return {{"at", at}, {"do", "axis"}, {"name", name}, {"value", value}}; }

TEST(RifleScenario, TheScopedRifleKillsASentrySixtyMetresAwayWithAHeadShotFollowedInSlowMotion) {
    const char* cam = "SlowMotionCamera";
    const Json camFields = {"InAction", "timeScaleTarget"};
    // The order matters. Two presses of Q go from the pistol to the sniper rifle before the turn;
    // the breath is held from 1.7, 0.9 s before the shot at 2.6, so that the sway has died down.
    // The dumps look at the scene before the shot, under the bullet camera and after it.
    std::vector<Json> actions = {
        // Pistol, assault rifle, sniper rifle.
        key(0.3, "Q", true), key(0.35, "Q", false), key(0.4, "Q", true), key(0.45, "Q", false),
        // One frame of a fast mouse movement: a quarter turn to the right
        // (26 / 25 of "Mouse X" turns one degree).
        axis(1.0, "Mouse X", 90 * 26.0 / 25.0), axis(1.005, "Mouse X", 0),
        button(1.5, "RB", true), button(1.55, "RB", false), button(1.6, "ZoomIn", true), button(1.65, "ZoomIn", false),
        key(1.7, "LeftShift", true),
        dump(2.5, "Player/PlayerCamera", "Camera", {"fieldOfView", "enabled"}),
        button(2.6, "RT", true),
        dump(2.7, cam, "AS_ActionCamera", camFields), dump(3.5, cam, "AS_ActionCamera", camFields),
        dump(3.5, "Player/PlayerCamera", "Camera", {"enabled"}),
        {{"at", 3.5}, {"do", "dump"}, {"object", "Target/HealthBar"}},
        {{"at", 3.5}, {"do", "dump"}, {"object", "MiniMapCanvas"}},
        dump(5.5, cam, "AS_ActionCamera", camFields), dump(5.5, "Player/PlayerCamera", "Camera", {"enabled"}),
        dump(5.5, "Target", "EnemyAI", {"isDead", "currentHealth"}),
        {{"at", 5.5}, {"do", "dump"}, {"object", "MainCanvas"}},
        {{"at", 5.5}, {"do", "dump"}, {"object", "MiniMapCanvas"}},
        dump(6.5, cam, "AS_ActionCamera", camFields),
        {{"at", 6.6}, {"do", "quit"}},
    };
    // The game is run as a program of its own and reads its actions from a file, so the list is
    // written out first.
    const std::string script = fl::test::writeTempFile("rifle.json", Json{{"actions", actions}}.dump(1));
    const auto r = fl::test::runFrontline({"--scene", "RifleRange", "--scenes",
                                           std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/weapons/scenes", "--script", script});
    ASSERT_EQ(r.status, 0) << r.err;
    // The message is built only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();

    // Records stand in the order of their dumps: [0] is from 2.5 before the shot, [1] from 3.5
    // under the bullet camera, [2] from 5.5 after it.
    const auto view = dumpRecordsOf(r, "Player/PlayerCamera:Camera");
    ASSERT_EQ(view.size(), 3u);
    EXPECT_EQ(view[0]["values"]["fieldOfView"], 9) << "through the scope at its second level";

    bool headShot = false, death = false;
    // The log may hold other lines too, so a flag stays set once its message has been met.
    for (const auto& rec : r.records("log")) {
        headShot = headShot || rec["message"] == "headShot waj gaye !!";
        death = death || rec["message"] == "EnemyDeath1";
    }
    EXPECT_TRUE(headShot);
    EXPECT_TRUE(death);
    // The round passes through his head, body and detection volume in one
    // step: one hit, heard once, with one head-shot sound.
    int hitSounds = 0, headShotSounds = 0;
    for (const auto& rec : r.records("audio")) {
        const std::string op = rec["op"];
        // Just the records that start a sound count, by either way of playing; others for the same
        // clip could raise the numbers.
        if (op != "play" && op != "playOneShot") continue;
        if (rec["clip"] == "hit") ++hitSounds;
        if (rec["clip"] == "headshot") ++headShotSounds;
    }
    EXPECT_EQ(hitSounds, 1);
    EXPECT_EQ(headShotSounds, 1);
    const auto bar = dumpRecordsOf(r, "Target/HealthBar");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0]["values"]["active"], false) << "no empty bar over the body";
    const auto minimap = dumpRecordsOf(r, "MiniMapCanvas");
    ASSERT_EQ(minimap.size(), 2u);
    EXPECT_EQ(minimap[0]["values"]["active"], false) << "hidden with the HUD under the bullet camera";
    EXPECT_EQ(minimap[1]["values"]["active"], true) << "and back with it";
    const auto target = dumpRecordsOf(r, "Target:EnemyAI");
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0]["values"]["isDead"], true);

    // The dumps are from 2.7, 3.5, 5.5 and 6.5. The first two fall within the slow motion and the
    // last two after it, so each pair gives the rate at one steady speed.
    const auto action = dumpRecordsOf(r, "SlowMotionCamera:AS_ActionCamera");
    ASSERT_EQ(action.size(), 4u);
    EXPECT_EQ(action[0]["values"]["InAction"], true) << "the camera took over";
    EXPECT_EQ(action[1]["values"]["InAction"], true);
    EXPECT_EQ(view[1]["values"]["enabled"], false) << "the player's view is off meanwhile";
    // Game seconds passed per real second between two dumps: 0.24 s of game time over 0.8 s of
    // real time is 0.3.
    const auto rate = [](const Json& a, const Json& b) {
        return (b["time"].get<double>() - a["time"].get<double>()) / (b["realtime"].get<double>() - a["realtime"].get<double>());
    };
    EXPECT_NEAR(rate(action[0], action[1]), 0.3, 0.01) << "game time runs at 0.3";
    EXPECT_EQ(action[2]["values"]["InAction"], false) << "handed back";
    EXPECT_EQ(action[2]["values"]["timeScaleTarget"], 1);
    EXPECT_EQ(view[2]["values"]["enabled"], true);
    EXPECT_EQ(dumpRecordsOf(r, "MainCanvas")[0]["values"]["active"], true) << "the HUD is back";
    EXPECT_NEAR(rate(action[2], action[3]), 1.0, 1e-3) << "at full speed again";
}

} // namespace
} // namespace game
