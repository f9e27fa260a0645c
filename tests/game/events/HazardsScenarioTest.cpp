// Hazards, chains and looping scenery, each in a small scene of its own
// played headless from a script.
#include "PointScene.h"

#include <gtest/gtest.h>

namespace game::pointscene {
namespace {

// The two looks differ in name as well as color, because lookName tells them apart by name.
const Json kOwnLook = {{"name", "Rock"}, {"color", {0.5, 0.5, 0.5, 1}}};
const Json kWarningLook = {{"name", "Warning"}, {"color", {0.9, 0.1, 0.1, 1}}};

// "@gpm" ties the hazard to the mission controller of eventSceneBase, so it works only in scenes
// built on that base. The Animator has no parameters; it is there so that its speed can be dumped.
Json hazard(const char* name, const char* id, const char* tag, Json position, bool isAnimator) {
    Json components = Json::array({
        {{"type", "MeshRenderer"}, {"mesh", "Cube"}, {"materials", {kOwnLook}}},
        {{"type", "Obstacles"}, {"gpm", "@gpm"}, {"materialToRender", kWarningLook}, {"isAnimator", isAnimator}},
        {{"type", "Animator"}, {"parameters", Json::array()}}});
    Json o = triggerBox(name, id, tag, position, components);
    return o;
}


// `i` counts the dumps of this target in script order, from 0; at() throws if the script took
// fewer.
std::string lookName(const RunResult& r, const std::string& target, std::size_t i) {
    return dumpsOf(r, target).at(i)["materials"][0]["name"].get<std::string>();
}

TEST(ObstaclesScenario, WaterHidesTheHudAtOnceAndFailsTheMissionOneSecondLater) {
    // The player starts at z -20, outside the box around the origin, so nothing happens before the
    // walk at 0.5. Quitting at 2.5 leaves time for the failure due at about 1.5.
    auto r = playEventScene("Water", {hazard("Water", "water", "water", {0, 1, 0}, false)},
                            {walkTo(0.5, {0, 0, 0}), dump(0.6, "@mainCanvas"), quit(2.5)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(dumpsOf(r, "@mainCanvas")[0]["active"]);
    const auto entered = timesOf(r, "player triggered");
    ASSERT_EQ(entered.size(), 1u);
    const auto fail = progression(r, "fail");
    ASSERT_EQ(fail.size(), 1u);
    // Both times come from the trace, so the delay is measured from the real entry and not from
    // the scripted 0.5.
    EXPECT_NEAR(fail[0] - entered[0], 1.0, 0.02);
    EXPECT_EQ(timesOf(r, "Obstacles:OnTriggerEnter: other is: PlayerBody").size(), 1u);
}

// The saw is entered at 0.5 and the log at 1.0, while the failure started by the saw is still
// pending. That overlap is what tests that two hazards give a single failure.
TEST(ObstaclesScenario, AnObstacleHoldsThePlayerBlinksStopsItsAnimationAndFailsOnceThreeSecondsLater) {
    auto r = playEventScene(
        "Obstacle",
        {hazard("Saw", "saw", "obstacle", {0, 1, 0}, true), hazard("Log", "log", "obstacle", {10, 1, 0}, false)},
        {{{"at", 0.0}, {"do", "set"}, {"object", "@playerBody"}, {"component", "Rigidbody"}, {"field", "isKinematic"}, {"value", false}},
         walkTo(0.5, {0, 0, 0}), dump(0.6, "@playerBody", "Rigidbody", {"isKinematic"}), dump(0.6, "@saw", "Animator", {"speed"}),
         dump(0.75, "@saw", "MeshRenderer", {"materials"}), dump(1.25, "@saw", "MeshRenderer", {"materials"}),
         dump(1.75, "@saw", "MeshRenderer", {"materials"}), walkTo(1.0, {10, 0, 0}),
         dump(1.2, "@log", "Animator", {"speed"}), quit(5.0)});
    ASSERT_EQ(r.status, 0) << r.err;
    // The base scene makes the body kinematic, so the script first sets isKinematic to false;
    // finding it true at 0.6 is then the hazard's doing.
    EXPECT_TRUE(dumpsOf(r, "@playerBody:Rigidbody")[0]["isKinematic"]) << "physics no longer moves him";
    EXPECT_EQ(dumpsOf(r, "@saw:Animator")[0]["speed"], 0) << "an animated hazard stops";
    EXPECT_EQ(dumpsOf(r, "@log:Animator")[0]["speed"], 1) << "one that is not keeps moving";
    // The dumps at 0.75, 1.25 and 1.75 fall half a second apart, the first 0.25 s after the saw
    // was entered, so Warning, Rock, Warning shows the look going there and back.
    EXPECT_EQ(lookName(r, "@saw:MeshRenderer", 0), "Warning");
    EXPECT_EQ(lookName(r, "@saw:MeshRenderer", 1), "Rock");
    EXPECT_EQ(lookName(r, "@saw:MeshRenderer", 2), "Warning");
    EXPECT_EQ(timesOf(r, "player triggered True").size(), 1u);
    EXPECT_EQ(timesOf(r, "player triggered False").size(), 1u);
    const auto entered = timesOf(r, "stop");
    ASSERT_EQ(entered.size(), 1u);
    const auto fail = progression(r, "fail");
    // A second failure, had the log started its own three seconds at 1.0, would come at about 4.0,
    // well before the quit at 5.0, so it could not go unseen.
    ASSERT_EQ(fail.size(), 1u) << "two hazards fail the mission once";
    EXPECT_NEAR(fail[0] - entered[0], 3.0, 0.02);
    EXPECT_EQ(timesOf(r, "GameOver").size(), 1u);
}

TEST(ChainBreakScenario, ABrokenChainMarksTheMissionFailed) {
    // At the usual 9.81 m/s² a 50 kg load pulls with about 490 N, well over the joint's 100.
    Json load = Json::parse(R"({"name": "Load", "transform": {"position": [0, 5, 10]},
        "components": [{"type": "Rigidbody", "mass": 50}, {"type": "BoxCollider"},
                       {"type": "FixedJoint", "breakForce": 100}, {"type": "ChainBreak"}]})");
    // One kilogram pulls with about 10 N, far below 100000, so this joint holds in both runs.
    Json strong = Json::parse(R"({"name": "Strong", "transform": {"position": [5, 5, 10]},
        "components": [{"type": "Rigidbody", "mass": 1}, {"type": "BoxCollider"},
                       {"type": "FixedJoint", "breakForce": 100000}, {"type": "ChainBreak"}]})");
    // The run with the strong chain alone comes first, to show that the flag does not get set
    // without a break.
    auto r = playEventScene("Chain", {strong}, {dumpStatic(0.5, {"isLevelFail"}), quit(0.6)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(dumpsOf(r, "GameConstants")[0]["isLevelFail"]) << "a chain that holds fails nothing";

    // The same name overwrites the scene file of the first run, which has already finished.
    r = playEventScene("Chain", {load, strong}, {dumpStatic(0.5, {"isLevelFail"}), quit(0.6)});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(dumpsOf(r, "GameConstants")[0]["isLevelFail"]);
    std::size_t broke = 0;
    for (const auto& rec : r.records("log"))
        broke += rec["message"].get<std::string>().rfind("chain broke: ", 0) == 0;
    EXPECT_EQ(broke, 1u);
    EXPECT_EQ(progression(r, "fail").size(), 1u) << "the controller fails the mission";
}

TEST(AnimationSetScenario, GoBackTogglesEveryPeriodAndThePoleRisesForGood) {
    Json pole = triggerBox("Pole", "pole", "pole", {0, 1, 0},
                           Json::array({{{"type", "Animator"},
                                         {"parameters", {{{"name", "goBack"}}, {{"name", "goUp"}}}}},
                                        {{"type", "AnimationSet"}, {"animator", "@pole"}, {"time", 1.0}}}));
    // The calls below give indexes 0 to 5 for the times 0.9, 1.1, 2.1, 3.1, 3.5 and 4.2.
    auto params = [](double at) { return dump(at, "@pole", "Animator", {"parameters"}); };
    auto r = playEventScene("Pole", {pole},
                            {params(0.9), params(1.1), params(2.1), params(3.1), walkTo(3.3, {0, 0, 0}), params(3.5),
                             walkTo(3.6, {0, 0, -20}), params(4.2), quit(4.3)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = dumpsOf(r, "@pole:Animator");
    // Parameters are dumped as a list, so they are searched by name. A missing name records a
    // failure and yields false, letting the other checks run.
    auto value = [&](std::size_t i, const char* name) {
        for (const auto& p : dumps.at(i)["parameters"])
            if (p["name"] == name) return p["value"].get<bool>();
        ADD_FAILURE() << name;
        return false;
    };
    const std::vector<bool> goBack = {value(0, "goBack"), value(1, "goBack"), value(2, "goBack"), value(3, "goBack")};
    // With a period of 1 s the flips fall at 1, 2 and 3, so the dumps around them read false,
    // true, false, true.
    EXPECT_EQ(goBack, (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(value(3, "goUp"));
    EXPECT_TRUE(value(4, "goUp"));
    // By 4.2 the player has been away from the pole since 3.6, so leaving does not lower it.
    EXPECT_TRUE(value(5, "goUp")) << "never set back";
}

} // namespace
} // namespace game::pointscene
