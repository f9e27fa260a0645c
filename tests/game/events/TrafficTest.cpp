// Trucks on spline roads stopping for the player and for each other: a
// queue that stops behind the player and leaves front to back, the resume
// that was already pending when the player stepped back in, and moving
// trucks that cross without stopping each other.
#include "EventsScene.h"

#include "game/events/Traffic.h"
#include "platform/spline/SplineMover.h"
#include "platform/tween/Spinner.h"

#include <array>
#include <map>

namespace game::test {
namespace {

// Run with the trucks listed front first and rear first in the scene, since
// which of two touching triggers hears of the other first follows that order.
class TrafficTest : public EventsScene, public ::testing::WithParamInterface<std::string> {
protected:
    bool stopped(const std::string& truck) { return component<Traffic>(truck).isStopped; }
    bool moving(const std::string& truck) { return component<fl::SplineMover>(truck).isMoving(); }
    float along(const std::string& truck) { return component<fl::SplineMover>(truck).distance(); }
    // Whether every wheel of the truck turns.
    bool wheelsTurning(const std::string& truck) {
        const auto wheels = object(truck).getComponentsInChildren<fl::Spinner>(true);
        EXPECT_EQ(wheels.size(), 4u);
        bool all = true;
        for (const auto* w : wheels) all = all && w->enabled();
        return all;
    }
    void runUntil(double t) {
        while (gameTime() < t - 1e-9) frame();
    }
};

TEST_P(TrafficTest, AQueueStopsBehindThePlayerAndLeavesFrontToBack) {
    load(GetParam());
    runUntil(8.0);
    const std::array<std::string, 3> trucks{"TruckA", "TruckB", "TruckC"};
    std::map<std::string, float> held;
    for (const auto& t : trucks) {
        EXPECT_TRUE(stopped(t)) << t;
        EXPECT_FALSE(moving(t)) << t;
        EXPECT_FALSE(wheelsTurning(t)) << t << "'s wheels stop with it";
        held[t] = along(t);
    }
    // Each stands short of what is ahead of it: A of the player at 60 m,
    // the others a few metres behind the tail of the one in front.
    EXPECT_LT(held["TruckA"] + 3.0f, 60.0f);
    EXPECT_GT(held["TruckA"], 50.0f);
    for (int i = 1; i < 3; ++i) {
        const float gap = held[trucks[i - 1]] - held[trucks[i]] - 6.0f; // bumper to bumper, metres
        EXPECT_GT(gap, 2.0f) << trucks[i];
        EXPECT_LT(gap, 5.0f) << trucks[i];
    }

    // The player steps off the road; note when each truck drives on.
    place("Player", {20, 0, 60});
    const double left = gameTime();
    std::map<std::string, double> started;
    while (gameTime() < left + 20.0 && started.size() < 3) {
        frame();
        for (const auto& t : trucks) {
            if (started.count(t) || stopped(t)) continue;
            started[t] = gameTime();
            EXPECT_TRUE(moving(t)) << t;
            EXPECT_TRUE(wheelsTurning(t)) << t;
        }
        for (const auto& t : trucks) {
            if (!started.count(t)) {
                EXPECT_FLOAT_EQ(along(t), held[t]) << t << " creeps while it waits";
            }
        }
    }
    ASSERT_EQ(started.size(), 3u);
    EXPECT_NEAR(started["TruckA"] - left, 5.0, 0.05) << "5 s after the player left";
    // The truck ahead leaves the trigger of the one behind within a few
    // frames of driving off; 3 s after that the one behind follows.
    EXPECT_NEAR(started["TruckB"] - started["TruckA"], 3.0, 0.15);
    EXPECT_NEAR(started["TruckC"] - started["TruckB"], 3.0, 0.15);
}

TEST_P(TrafficTest, ThePendingResumeStartsTheTruckWithThePlayerBackInFront) {
    load(GetParam());
    runUntil(6.0);
    ASSERT_TRUE(stopped("TruckA"));
    place("Player", {20, 0, 60});
    runUntil(8.0);
    place("Player", {0, 0, 60}); // back in front, 2 s into the 5 s
    runUntil(10.95);
    EXPECT_TRUE(stopped("TruckA")) << "stopped again by the player";
    const float at = along("TruckA");
    runUntil(11.1);
    EXPECT_FALSE(stopped("TruckA"));
    EXPECT_TRUE(moving("TruckA")) << "the resume scheduled when he left still runs";
    EXPECT_GT(along("TruckA"), at);
    EXPECT_LT(along("TruckA") + 3.0f, 60.0f) << "and he is still in front of it";
}

TEST_P(TrafficTest, ATruckStoppingBehindDoesNotHoldTheOneAhead) {
    load(GetParam());
    runUntil(4.2);
    ASSERT_TRUE(stopped("TruckA"));
    ASSERT_FALSE(stopped("TruckB"));
    place("Player", {20, 0, 60});
    // B runs up to A's tail and stops there while A waits out its 5 s.
    runUntil(9.1);
    EXPECT_TRUE(stopped("TruckA"));
    EXPECT_TRUE(stopped("TruckB"));
    runUntil(9.4);
    EXPECT_FALSE(stopped("TruckA")) << "A drives on 5 s after the player left";
    runUntil(13.0);
    EXPECT_FALSE(stopped("TruckB")) << "and B 3 s after A drove off";
}

INSTANTIATE_TEST_SUITE_P(Traffic, TrafficTest, ::testing::Values("Traffic", "TrafficRearFirst"),
                         [](const auto& info) { return info.param; });

// Whoever stands in front of the first truck, by tag.
struct StanderCase {
    const char* tag;
    bool stops; // and drives on 5 s after he leaves
};
void PrintTo(const StanderCase& c, std::ostream* os) { *os << c.tag; }

class StanderTest : public EventsScene, public ::testing::WithParamInterface<StanderCase> {};

TEST_P(StanderTest, ThePlayerOrARobotStopsATruckAndNobodyElseDoes) {
    load("Traffic");
    object("Player").setTag(GetParam().tag);
    advance(6.0);
    EXPECT_EQ(component<Traffic>("TruckA").isStopped, GetParam().stops);
    if (!GetParam().stops) return;
    place("Player", {20, 0, 60});
    advance(4.9);
    EXPECT_TRUE(component<Traffic>("TruckA").isStopped);
    advance(0.2);
    EXPECT_FALSE(component<Traffic>("TruckA").isStopped);
}

INSTANTIATE_TEST_SUITE_P(Traffic, StanderTest,
                         ::testing::Values(StanderCase{"Player", true}, StanderCase{"robot", true},
                                           StanderCase{"Enemy", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

// Two trucks whose roads cross at the origin.
struct CrossingCase {
    const char* name;
    fl::Vec3 player;       // where the player stands
    float eastboundStart;  // metres along its road the eastbound truck starts
    bool eastboundStops;
};
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class CrossingTest : public EventsScene, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(CrossingTest, OnlyAStoppedTruckStopsAnother) {
    const CrossingCase& c = GetParam();
    load("Crossing");
    component<fl::SplineMover>("Eastbound").startDistance = c.eastboundStart;
    place("Player", c.player);
    bool eastboundStopped = false;
    bool northboundMet = false;
    for (double t = 0; t < 14.0; t = gameTime()) {
        frame();
        eastboundStopped = eastboundStopped || component<Traffic>("Eastbound").isStopped;
        const fl::Vec3 e = object("Eastbound").transform().position();
        const fl::Vec3 n = object("Northbound").transform().position();
        northboundMet = northboundMet || (std::abs(e.x - n.x) < 8.0f && std::abs(e.z - n.z) < 8.0f);
    }
    EXPECT_TRUE(northboundMet) << "the trucks came within each other's triggers";
    EXPECT_EQ(eastboundStopped, c.eastboundStops);
    EXPECT_EQ(component<fl::SplineMover>("Eastbound").distance() < 60.0f, c.eastboundStops);
}

INSTANTIATE_TEST_SUITE_P(
    Traffic, CrossingTest,
    ::testing::Values(CrossingCase{"BothMoving", {0, 0, -100}, 12.0f, false},
                      CrossingCase{"NorthboundHeldByThePlayer", {0, 0, 8}, 0.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::test
