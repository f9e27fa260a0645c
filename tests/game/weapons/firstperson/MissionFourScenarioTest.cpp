// Mission 4 played headless on the first-person rig from a script
// (tests/data/firstperson/mission4.json): after the hand-over the player
// walks along the ridge, looks round, fires the pistol at the first sentry,
// zooms in and out (the crosshair hidden meanwhile), is given the assault rifle (weapon 4) and fires it at
// the second, reloading by himself when the magazine runs dry.
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using fl::Json;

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

} // namespace
} // namespace game::test
