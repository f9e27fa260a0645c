// The frontline binary running the traffic scene and the missions with
// moving scenery, driven by scripts and read back from their traces.
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using fl::Json;
using fl::test::dumpsOf;
using fl::test::quit;
using fl::test::RunResult;

// Runs the game from scripts and checks moving scenery through what the trace recorded: dumped
// fields, positions and log lines. The truck queue uses a small scene from the test data
// directory, while the other tests start the GamePlay scene and reach their mission through the
// unlockedLevels preference. Object paths serve both as the target of a dump and as the key under
// which dumpsOf finds it again.
const std::string kScenes = std::string(FRONTLINE_TEST_DATA) + "/events/scenes";

// Without a component the dump describes the object itself, such as its position and active state,
// under its plain name. With one it holds the listed fields under object:component, so both kinds
// can be taken of the same object without mixing.
Json dump(double at, const char* object, const char* component = nullptr, Json fields = Json::array()) {
    Json a = {{"at", at}, {"do", "dump"}, {"object", object}};
    if (component) {
        a["component"] = component;
        a["fields"] = fields;
    }
    return a;
}
RunResult play(const std::vector<Json>& actions, std::vector<std::string> args) {
    return fl::test::playScript(actions, std::move(args));
}

// Keeps the lines in the order they were logged, which the camp guard test depends on.
std::vector<std::string> infoLines(const RunResult& r) {
    std::vector<std::string> out;
    for (const auto& l : r.records("log"))
        if (l["level"] == "info") out.push_back(l["message"]);
    return out;
}

TEST(EventsScenario, TheQueueLeavesFrontToBackOnceThePlayerStepsAside) {
    // The road is cleared at 8 s. The first truck leaves about 5 s later and the next ones at 3 s
    // intervals, so near 13, 16 and 19 s.
    std::vector<Json> actions = {{{"at", 8.0}, {"do", "move"}, {"object", "Player"}, {"position", {20, 0, 60}}}};
    // Before he moves, then just before and after each truck's turn to go.
    for (double at : {7.9, 12.9, 13.2, 15.9, 16.3, 18.9, 19.4})
        for (const char* truck : {"TruckA", "TruckB", "TruckC"}) actions.push_back(dump(at, truck, "Traffic", {"isStopped"}));
    actions.push_back(quit(20.0));
    const RunResult r = play(actions, {"--scenes", kScenes, "--scene", "Traffic"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty());
    // Gives one truck's seven readings in time order. In the lists below the change from true to
    // false moves two places later from truck to truck, one dump pair each.
    auto standing = [&](const char* truck) {
        std::vector<bool> out;
        for (const auto& v : dumpsOf(r, std::string(truck) + ":Traffic")) out.push_back(v["isStopped"]);
        return out;
    };
    EXPECT_EQ(standing("TruckA"), (std::vector<bool>{true, true, false, false, false, false, false}));
    EXPECT_EQ(standing("TruckB"), (std::vector<bool>{true, true, true, true, false, false, false}));
    EXPECT_EQ(standing("TruckC"), (std::vector<bool>{true, true, true, true, true, true, false}));
}

TEST(EventsScenario, TheCityQuarterLorriesDriveAndTheCheckpointSirenTurns) {
    const char* lorryPath = "Missions/Mission8/CityQuarter/Lorry1";
    const char* lampPath = "Missions/Mission8/CityQuarter/CheckpointSiren/Lamps/Lamp1";
    std::vector<Json> actions;
    // Eight positions from 0.5 to 4.0 s leave seven half-second gaps, or 3.5 s of driving: 6 m/s
    // gives 21 m.
    for (int i = 1; i <= 8; ++i) actions.push_back(dump(0.5 * i, lorryPath));
    actions.push_back(dump(0.5, lampPath));
    actions.push_back(dump(4.0, lampPath));
    actions.push_back(quit(4.1));
    const RunResult r = play(actions, {"--scene", "GamePlay", "--pref", "unlockedLevels=8"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();
    const auto lorry = dumpsOf(r, lorryPath);
    ASSERT_EQ(lorry.size(), 8u);
    double driven = 0; // metres, along the road in half-second chords
    // Starts at 1 because a chord needs the reading before it. Chords cut the corners of the
    // block, so the sum comes out a little short, which the 1 m tolerance allows for.
    for (std::size_t i = 1; i < lorry.size(); ++i) {
        const double dx = lorry[i]["position"][0].get<double>() - lorry[i - 1]["position"][0].get<double>();
        const double dz = lorry[i]["position"][2].get<double>() - lorry[i - 1]["position"][2].get<double>();
        driven += std::hypot(dx, dz);
    }
    EXPECT_NEAR(driven, 6.0 * 3.5, 1.0) << "6 m/s round the block";
    const auto lamp = dumpsOf(r, lampPath);
    ASSERT_EQ(lamp.size(), 2u);
    EXPECT_FALSE(lamp[0]["active"]) << "first step: lamp 0 alone";
    EXPECT_TRUE(lamp[1]["active"]) << "second step from 3 s: lamps 0 and 1";
}

// The mission's own player rig, not a test capsule, in the lorry's way: the
// lorry leaves the east leg of its ring road, turns west into the north leg
// and stands short of him; 5 s after he has gone back it drives on.
TEST(EventsScenario, ALorryOfTheCityQuarterStandsForThePlayerInTheRoad) {
    const char* lorryPath = "Missions/Mission8/CityQuarter/Lorry1";
    std::vector<Json> actions = {{{"at", 0.5}, {"do", "move"}, {"object", "Player"}, {"position", {28, 0, 36}}},
                                 {{"at", 6.0}, {"do", "move"}, {"object", "Player"}, {"position", {0, 0, -20}}}};
    // The player leaves at 6 s, so the lorry is due to start at 11 s: it must still stand at 10.8
    // and be moving by 11.5 s.
    for (double at : {4.0, 5.9, 10.8, 11.5}) {
        actions.push_back(dump(at, lorryPath, "Traffic", {"isStopped"}));
        actions.push_back(dump(at, lorryPath));
    }
    actions.push_back(quit(11.6));
    const RunResult r = play(actions, {"--scene", "GamePlay", "--pref", "unlockedLevels=8"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();
    std::vector<bool> standing;
    for (const auto& v : dumpsOf(r, std::string(lorryPath) + ":Traffic")) standing.push_back(v["isStopped"]);
    EXPECT_EQ(standing, (std::vector<bool>{true, true, true, false}));
    const auto at = dumpsOf(r, lorryPath);
    ASSERT_EQ(at.size(), 4u);
    const double x = at[0]["position"][0].get<double>();
    const double z = at[0]["position"][2].get<double>();
    EXPECT_NEAR(z, 36.0, 1.0) << "on the north leg";
    // The lorry comes from the east, heading towards smaller x, so the signed difference also
    // proves that it has not passed the player. It must stand 4 to 8 m away.
    EXPECT_GT(x - 28.0, 4.0) << "short of the player";
    EXPECT_LT(x - 28.0, 8.0) << "short of the player";
    // Compared exactly: a standing lorry may not creep, even by a rounding step.
    EXPECT_EQ(at[1]["position"], at[0]["position"]);
    EXPECT_EQ(at[2]["position"], at[0]["position"]);
    EXPECT_NE(at[3]["position"], at[0]["position"]);
}

TEST(EventsScenario, TheFirstCampGuardToReachTheFireMarksTheMission) {
    const RunResult r = play({{{"at", 20.0}, {"do", "dump"}, {"static", "GameConstants"}, {"fields", {"checkGT"}}},
                              quit(20.1)},
                             {"--scene", "GamePlay", "--pref", "unlockedLevels=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.errors().empty()) << r.errors().front();
    // Other info lines are dropped and the order is kept. The whole list is compared, so there
    // must be exactly two walks, the first ending in the else branch and the second in the if
    // branch; a third walk or interleaved lines would fail.
    std::vector<std::string> walks;
    for (const auto& l : infoLines(r))
        if (l == "outside" || l == "inside else" || l == "inside if") walks.push_back(l);
    EXPECT_EQ(walks, (std::vector<std::string>{"outside", "inside else", "outside", "inside if"}));
    // Statics are dumped under their class name. The flag is read at 20 s, so both walks have to
    // be over by then.
    EXPECT_EQ(dumpsOf(r, "GameConstants").at(0)["checkGT"], true);
}

} // namespace
} // namespace game
