// Walkers on their chains of waypoints: the forward walker that stops at
// its last one, the reversed walker that wraps, the random walker that
// stays on its path, and the two "Human" walkers whose finishing marks the
// mission's flag once.
#include "EventsScene.h"

#include "game/events/MyWayPoint.h"
#include "game/state/GameConstants.h"

#include <set>

namespace game::test {
namespace {

class WalkersTest : public EventsScene {
protected:
    void SetUp() override {
        EventsScene::SetUp();
        load("Walkers");
    }
    MyWayPoint& walker(const std::string& name) { return component<MyWayPoint>(name); }
    fl::Vec3 at(const std::string& name) { return object(name).transform().position(); }
};

TEST_F(WalkersTest, AForwardWalkerWithOneWaypointStopsThere) {
    advance(5.0);
    EXPECT_FALSE(walker("Forward").go);
    EXPECT_EQ(walker("Forward").num, 0);
    const fl::Vec3 stood = at("Forward");
    EXPECT_LE(glm::distance(stood, fl::Vec3(0, 0, 5)), 0.3f + 1e-4f) << "within its arrival radius";
    advance(3.0);
    EXPECT_EQ(at("Forward"), stood) << "and stands there from then on";
}

TEST_F(WalkersTest, AReversedWalkerWalksToTheFirstAndWrapsToTheLast) {
    std::vector<int> targets;
    for (int i = 0; i < 60 * 30; ++i) {
        frame();
        if (targets.empty() || targets.back() != walker("Reversed").num) targets.push_back(walker("Reversed").num);
        ASSERT_TRUE(walker("Reversed").go);
    }
    ASSERT_GE(targets.size(), 6u);
    EXPECT_EQ(std::vector<int>(targets.begin(), targets.begin() + 6), (std::vector<int>{2, 1, 0, 2, 1, 0}));
}

TEST_F(WalkersTest, ARandomWalkerStaysOnItsPath) {
    // The path's corners span 20..30 in x and 0..10 in z.
    std::set<int> visited;
    for (int i = 0; i < 60 * 60; ++i) {
        frame();
        const fl::Vec3 p = at("Wanderer");
        ASSERT_GE(p.x, 20.0f - 0.35f) << "at frame " << i;
        ASSERT_LE(p.x, 30.0f + 0.35f) << "at frame " << i;
        ASSERT_GE(p.z, -0.35f) << "at frame " << i;
        ASSERT_LE(p.z, 10.35f) << "at frame " << i;
        visited.insert(walker("Wanderer").num);
    }
    EXPECT_EQ(visited.size(), 4u) << "it went to every corner in a minute";
    EXPECT_TRUE(walker("Wanderer").go);
}

TEST_F(WalkersTest, ARandomWalkerWithMoreWaypointsThanItsPathHasSaysSoOnceAndStands) {
    advance(60.0);
    const int num = walker("Strayer").num;
    EXPECT_GE(num, 2) << "it picked an index its path does not have";
    const fl::Vec3 stood = at("Strayer");
    advance(2.0);
    EXPECT_EQ(at("Strayer"), stood);
    EXPECT_EQ(logged(fl::LogLevel::Error),
              std::vector<std::string>{"MyWayPoint on Strayer: waypoint " + std::to_string(num) +
                                       " is not a child of its path (2 children)"});
}

TEST_F(WalkersTest, TheFirstHumanToFinishMarksTheFlagAndTheSecondFindsItMarked) {
    ASSERT_FALSE(GameConstants::checkGT);
    advance(2.0);
    EXPECT_TRUE(GameConstants::checkGT) << "the first human finished his short round";
    EXPECT_TRUE(walker("SecondHuman").go);
    advance(4.0);
    EXPECT_FALSE(walker("SecondHuman").go);
    // The untagged forward walker finishes between the two, outside only.
    EXPECT_EQ(loggedOf({"outside", "inside else", "inside if"}),
              (std::vector<std::string>{"outside", "inside else", "outside", "outside", "inside if"}));
}

} // namespace
} // namespace game::test
