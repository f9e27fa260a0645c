/*
 * Checks a smooth path through waypoints that is addressed by distance travelled, not by a curve
 * parameter. Positions and tangents are looked up for a distance, and distanceOfPoint() links a
 * waypoint back to its own distance. Open paths hold at their ends while closed ones wrap round,
 * and lists too short for a curve still have to give usable answers.
 */
#include "platform/spline/SplinePath.h"

#include <gtest/gtest.h>

namespace fl {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(SplinePath, EvenlySpacedPointsInALineGiveAStraightPathAtEvenSpeed) {
    const SplinePath line({{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {0, 0, 12}}, false);
    EXPECT_NEAR(line.length(), 12.0f, 1e-3f);
    // On this line the distance is the z coordinate itself, so each sample is its own expected
    // value. The samples take in both ends, an inner waypoint at 4 and points between waypoints.
    for (float d : {0.0f, 1.0f, 2.5f, 4.0f, 7.25f, 11.9f, 12.0f}) {
        SCOPED_TRACE(d);
        expectNear(line.positionAt(d), {0, 0, d});
        expectNear(line.tangentAt(d), {0, 0, 1});
    }
    expectNear(line.positionAt(-3.0f), {0, 0, 0}); // an open path stays at its ends
    expectNear(line.positionAt(20.0f), {0, 0, 12});
}

TEST(SplinePath, PassesThroughEveryWaypointAtItsDistance) {
    const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const SplinePath path(square, closed);
        // It starts below zero so that the first waypoint, at distance 0, passes the strict
        // comparison.
        float previous = -1.0f;
        for (std::size_t i = 0; i < square.size(); ++i) {
            const float d = path.distanceOfPoint(i);
            EXPECT_GT(d, previous) << "waypoints come in order";
            previous = d;
            expectNear(path.positionAt(d), square[i], 1e-2f);
        }
        // The corners are rounded, so a side is longer than its straight line.
        EXPECT_GT(path.distanceOfPoint(1), 10.0f);
        EXPECT_LT(path.distanceOfPoint(1), 11.0f);
    }
}

TEST(SplinePath, AClosedPathRunsBackToItsStartAndWrapsRound) {
    const SplinePath loop({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    const SplinePath open({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, false);
    // The closing side runs straight from (0, 0, 10) to the origin, 10 units; asking for more than
    // 9 leaves a little slack.
    EXPECT_GT(loop.length(), open.length() + 9.0f) << "the closing side adds about ten units";
    expectNear(loop.positionAt(loop.length()), {0, 0, 0}, 1e-2f);
    // Distances wrap by the length: 3 past the end is the same place as 3, and 3 before the start
    // the same as 3 before the end.
    expectNear(loop.positionAt(loop.length() + 3.0f), loop.positionAt(3.0f));
    expectNear(loop.positionAt(-3.0f), loop.positionAt(loop.length() - 3.0f));
}

TEST(SplinePath, FewPointsAreStillAPath) {
    EXPECT_EQ(SplinePath({}, false).positionAt(3), Vec3(0, 0, 0));
    const SplinePath one({{2, 3, 4}}, true);
    // A closed path of length 0 gives nothing to wrap by, so distance 5 must simply give the
    // single point.
    EXPECT_EQ(one.length(), 0.0f);
    EXPECT_EQ(one.positionAt(5), Vec3(2, 3, 4));
    const SplinePath two({{0, 0, 0}, {6, 0, 0}}, true);
    EXPECT_FALSE(two.closed()) << "two points cannot close a loop";
    // The path falls back to an open one of length 6, and half of that is x = 3.
    expectNear(two.positionAt(3), {3, 0, 0});
}

} // namespace
} // namespace fl
