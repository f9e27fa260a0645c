/*
 * Drives objects along waypoint paths frame by frame and compares where they stand with speed
 * times game time. The fixture's road() builds a truck on a 10-unit straight and runs one frame,
 * so z equals the distance driven and the later calls to advance() add to it. Pausing, stopping,
 * disabling and the loop types are all read off that one number; the last test gets its movers
 * from scene JSON instead.
 */
#include "support/EngineFixture.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"
#include "platform/spline/SplineLibrary.h"
#include "platform/spline/SplineMover.h"

namespace fl::test {
namespace {

class Movers : public EngineFixture {
protected:
    void SetUp() override {
        registerSplineLibrary();
        EngineFixture::SetUp();
        // At 2 units a second a frame of 0.05 s covers 0.1 units.
        dt = 0.05;
    }
    // A mover on a straight road from z = 0 to z = 10 at 2 units a second.
    SplineMover& road(SplineLoop loop = SplineLoop::Loop) {
        auto& o = world().create("Truck");
        auto& m = o.addComponent<SplineMover>();
        m.points = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
        m.speed = 2.0f;
        m.loopType = loop;
        // This frame already drives 0.1 units, which is why the tests advance by 0.05 s less than
        // a round time: 0.95 s is 19 frames, and with this one 20 frames make 2 units.
        frame(); // start: placed at the first waypoint
        return m;
    }
    static float z(const SplineMover& m) { return m.transform().position().z; }
};

TEST_F(Movers, MovesAtItsSpeedInGameTime) {
    SplineMover& m = road();
    EXPECT_NEAR(z(m), 0.1f, 1e-3f) << "the first frame already moves";
    advance(0.95);
    EXPECT_NEAR(z(m), 2.0f, 1e-3f);
    // At half scale one real second is half a game second, so the truck gains 1 unit and not 2. At
    // scale 0 it gains nothing.
    clock().timeScale = 0.5f;
    advance(1.0);
    EXPECT_NEAR(z(m), 3.0f, 1e-3f);
    clock().timeScale = 0.0f;
    advance(1.0);
    EXPECT_NEAR(z(m), 3.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(m.transform().forward(), Vec3(0, 0, 1)), 1.0f, 1e-4f) << "faces along the road";
}

TEST_F(Movers, PauseHoldsForItsTimeOrUntilResumed) {
    SplineMover& m = road();
    advance(0.95); // at 2
    m.pause(1.0f);
    advance(0.5);
    EXPECT_NEAR(z(m), 2.0f, 1e-3f);
    EXPECT_TRUE(m.paused());
    advance(1.0); // the pause ends half way through: half a second of driving
    EXPECT_FALSE(m.paused());
    EXPECT_NEAR(z(m), 3.0f, 1e-3f);
    m.pause(0.0f);
    advance(3.0);
    EXPECT_NEAR(z(m), 3.0f, 1e-3f) << "0 holds until resumed";
    m.resume();
    advance(0.5);
    EXPECT_NEAR(z(m), 4.0f, 1e-3f);
}

TEST_F(Movers, StopEndsTheJourneyAndADisabledMoverStandsStill) {
    SplineMover& m = road();
    advance(0.45); // at 1
    m.stop();
    m.resume(); // resume only ends a pause
    advance(1.0);
    EXPECT_NEAR(z(m), 1.0f, 1e-3f);
    EXPECT_FALSE(m.isMoving());
    // Starting again continues from where the truck stands. The disabled second adds nothing, then
    // 0.5 s adds 1 unit and z reaches 2; a restart from the first waypoint would end at 1.
    m.startMove();
    m.setEnabled(false);
    advance(1.0);
    EXPECT_NEAR(z(m), 1.0f, 1e-3f);
    m.setEnabled(true);
    advance(0.5);
    EXPECT_NEAR(z(m), 2.0f, 1e-3f);
}

TEST_F(Movers, EndsOfAPathFollowTheLoopType) {
    struct Case {
        SplineLoop loop;
        double seconds;
        float z;
        bool moving;
    };
    // With the first frame, 6.5 s of driving at 2 units a second is 13 units
    // on a 10-unit road; 11.5 s is 23 units, there, back and 3 out again.
    for (const Case c : {Case{SplineLoop::Once, 6.45, 10.0f, false}, Case{SplineLoop::Loop, 6.45, 3.0f, true},
                         Case{SplineLoop::PingPong, 6.45, 7.0f, true}, Case{SplineLoop::PingPong, 11.45, 3.0f, true}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.loop) << " after " << c.seconds);
        SplineMover& m = road(c.loop);
        advance(c.seconds);
        // After 13 units, Once stays at the end at 10, Loop is 3 into its second round, and
        // PingPong has come 3 back from the end to 7. After 23 units PingPong is on its way out
        // again, at 3.
        EXPECT_NEAR(z(m), c.z, 1e-2f);
        EXPECT_EQ(m.isMoving(), c.moving);
        // The truck is destroyed and a frame run before road() creates the next one, so the cases
        // do not share an object.
        world().destroy(m.gameObject());
        frame();
    }
}

TEST_F(Movers, PingPongTurnsTheObjectRound) {
    SplineMover& m = road(SplineLoop::PingPong);
    // With the first frame this is 5.55 s or 11.1 units, so the truck is 1.1 units into the way
    // back, at about 8.9.
    advance(5.5); // past the far end and coming back
    EXPECT_EQ(m.direction(), -1);
    EXPECT_NEAR(glm::dot(m.transform().forward(), Vec3(0, 0, -1)), 1.0f, 1e-4f);
}

TEST_F(Movers, ScenesGiveThePathAsWaypointObjectsOrAsChildren) {
    Json doc;
    std::string error;
    // Patrol lists its waypoints one by one by id. Tram names one parent object, whose children
    // serve as the waypoints in their order.
    ASSERT_TRUE(parseJson(R"({"objects": [
        {"id": "a", "name": "A", "transform": {"position": [0, 0, 0]}},
        {"id": "b", "name": "B", "transform": {"position": [8, 0, 0]}},
        {"name": "Patrol", "components": [{"type": "SplineMover", "waypoints": ["@a", "@b"], "speed": 4,
                                           "loopType": "once"}]},
        {"id": "road", "name": "Road", "children": [
            {"name": "P0", "transform": {"position": [0, 0, 20]}},
            {"name": "P1", "transform": {"position": [0, 0, 30]}}]},
        {"name": "Tram", "components": [{"type": "SplineMover", "path": "@road", "speed": 10, "orientToPath": false}]}
    ]})", doc, error)) << error;
    SceneReader reader(world(), engine().scenes().prefabs());
    std::vector<std::unique_ptr<GameObject>> roots;
    ASSERT_TRUE(reader.buildScene(doc, "Paths.scene.json", roots, error)) << error;
    world().adopt(std::move(roots));
    // No frame has run since the objects were adopted, so exactly 0.5 s is driven: Patrol covers 4
    // × 0.5 = 2 units from x = 0, and Tram 10 × 0.5 = 5 units from z = 20.
    advance(0.5);
    EXPECT_NEAR(world().find("Patrol")->transform().position().x, 2.0f, 1e-2f);
    EXPECT_NEAR(world().find("Tram")->transform().position().z, 25.0f, 1e-2f);

    Json bad;
    ASSERT_TRUE(parseJson(R"({"objects": [{"name": "X", "components": [{"type": "SplineMover", "loopType": "bounce"}]}]})", bad, error));
    // A bad loop type has to fail the whole build and not fall back to a default. The message
    // gives the place as a path into the JSON, so that the faulty value can be found.
    EXPECT_FALSE(reader.buildScene(bad, "Paths.scene.json", roots, error));
    EXPECT_EQ(error, "Paths.scene.json: /objects/0/components/0/loopType: expected \"once\", \"loop\" or \"pingPong\"");
}

} // namespace
} // namespace fl::test
