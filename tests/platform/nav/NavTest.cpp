/*
 * Walks agents over small navigation meshes frame by frame and checks where they end up, how
 * meshes are built from a scene, and which geometry and settings are refused. The fixture adds a
 * NavWorld to the engine; a test then gives it a mesh, either from boxes through build() or from
 * the scene's NavMeshSource components through sceneLoaded(). The mesh has to be there before
 * setDestination(), which fails without one. After that frame() or advance() moves the agents, and
 * the tests read their transforms. The settings test at the end parses JSON alone and needs no
 * engine.
 */
#include "support/EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavLibrary.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneReader.h"
#include "platform/scene/SceneWriter.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fl::test {
namespace {

// A 30 × 30 m yard (top face at y = 0) with a wall across the middle, from
// x = -8 to 8 along z = 0, so walking from z = -5 to z = 5 goes round an end.
class Navigation : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerNavLibrary();
        // The engine takes ownership of the NavWorld. The plain pointer is taken before the move,
        // since `owned` is empty afterwards, and is good only while the engine keeps the
        // subsystem.
        auto owned = std::make_unique<NavWorld>();
        nav = owned.get();
        engine().addSubsystem(std::move(owned));
    }
    static NavMeshBox box(const Vec3& at, const Vec3& size, NavArea area) {
        NavMeshBox b;
        b.localToWorld = glm::translate(Mat4(1.0f), at);
        b.size = size;
        b.area = area;
        return b;
    }
    // An ASSERT that fails in here ends only this helper, not the test that called it, so the test
    // would carry on without its mesh.
    void buildYard(bool wall = true) {
        std::vector<NavMeshBox> boxes{box(Vec3(0, -0.5f, 0), Vec3(30, 1, 30), NavArea::Walkable)};
        if (wall) boxes.push_back(box(Vec3(0, 1.5f, 0), Vec3(16, 3, 1), NavArea::Obstacle));
        std::string error;
        ASSERT_TRUE(nav->build(boxes, NavMeshSettings{}, error)) << error;
    }
    NavMeshAgent& agent(const std::string& name, const Vec3& at) {
        GameObject& o = world().create(name);
        // The object is put in place before the component is added, so the agent starts out where
        // the test wants it.
        o.transform().setPosition(at);
        return o.addComponent<NavMeshAgent>();
    }
    static bool insideWall(const Vec3& p, float radius) {
        // An agent's centre should stay a whole radius off the wall; half a radius is asked for,
        // which leaves room for voxel rounding and cut corners. With a radius of 0.5 that means
        // |x| < 8.25 and |z| < 0.75 count as inside.
        return std::fabs(p.x) < 8.0f + radius * 0.5f && std::fabs(p.z) < 0.5f + radius * 0.5f;
    }
    NavWorld* nav = nullptr;
};

TEST_F(Navigation, AnAgentWalksRoundAWallAndStopsAtItsStoppingDistance) {
    buildYard();
    auto& a = agent("soldier", Vec3(0, 0, -5));
    a.stoppingDistance = 1.5f;
    ASSERT_TRUE(a.setDestination(Vec3(0, 0, 5)));
    EXPECT_TRUE(a.isOnNavMesh());
    bool crossedWall = false;
    float widest = 0.0f;
    // Twenty seconds at 60 frames a second. The position is checked after every frame, as the end
    // point alone would not show a walk through the wall.
    for (int i = 0; i < 60 * 20; ++i) {
        frame();
        const Vec3 p = a.transform().position();
        crossedWall = crossedWall || insideWall(p, a.radius());
        widest = std::max(widest, std::fabs(p.x));
    }
    EXPECT_FALSE(crossedWall);
    // Needed beside the wall check, which an agent that never moved would pass too.
    EXPECT_GT(widest, 8.0f) << "went round an end of the wall";
    const float left = glm::distance(a.transform().position(), Vec3(0, 0, 5));
    EXPECT_GE(left, 1.3f);
    EXPECT_LE(left, 1.6f) << "stopped at the stopping distance";
    // Arriving within the stopping distance ends the path, so the agent stands still short of the
    // point and doesn't keep pushing towards it.
    EXPECT_FALSE(a.hasPath());
    EXPECT_NEAR(glm::length(a.velocity()), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(a.transform().forward(), Vec3(0, 0, 1)), 0.0f) << "turned to walk";
}

TEST_F(Navigation, TwoAgentsSwappingPlacesDoNotWalkThroughEachOther) {
    buildYard(false);
    auto& a = agent("a", Vec3(-5, 0, 0));
    auto& b = agent("b", Vec3(5, 0, 0));
    // Both walk along z = 0 straight at each other, so each reaches its place only if they step
    // aside on the way.
    a.setDestination(Vec3(5, 0, 0));
    b.setDestination(Vec3(-5, 0, 0));
    float closest = 100.0f;
    for (int i = 0; i < 60 * 10; ++i) {
        frame();
        closest = std::min(closest, glm::distance(a.transform().position(), b.transform().position()));
    }
    // Centres 1.0 m apart would be just touching; 5 cm of overlap is allowed.
    EXPECT_GT(closest, 0.95f) << "radii 0.5 each: they kept clear of each other";
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(5, 0, 0)), 0.3f);
    EXPECT_LT(glm::distance(b.transform().position(), Vec3(-5, 0, 0)), 0.3f);
}

TEST_F(Navigation, ADestinationOffTheMeshGoesToTheNearestPointOnIt) {
    buildYard();
    auto& a = agent("soldier", Vec3(0, 0, 5));
    // The point asked for is 3 m up and 25 m beyond the yard's edge at z = 15. The call still
    // succeeds, and destination() then gives the point on the mesh that was chosen, not the one
    // passed in.
    ASSERT_TRUE(a.setDestination(Vec3(2, 3, 40)));
    // The yard's edge less the agent radius, give or take the voxels.
    EXPECT_GT(a.destination().z, 13.8f);
    EXPECT_LT(a.destination().z, 14.6f);
    EXPECT_NEAR(a.destination().x, 2.0f, 0.35f);
    advance(8.0);
    EXPECT_LT(glm::distance(a.transform().position(), a.destination()), 0.3f);
}

TEST_F(Navigation, AnAgentChasingAMovingTargetEveryFrameCatchesUpAndHoldsItsRange) {
    buildYard();
    auto& a = agent("soldier", Vec3(-10, 0, -10));
    a.stoppingDistance = 3.0f;
    Vec3 target(-5, 0, 8);
    float held = 0.0f;
    for (int i = 0; i < 60 * 15; ++i) {
        // The target covers the 15 m from x = -5 to 10 at 1.5 m/s in 10 s and then stands still.
        target.x = std::min(10.0f, target.x + 1.5f / 60.0f); // the player walks along
        a.setDestination(target);                           // as a soldier does every step
        frame();
        // Measured only after 12 s, when the target has stood for about 2 s and the agent has had
        // time to close in. Keeping the largest distance makes the upper bound hold for every
        // frame measured.
        if (i > 60 * 12) held = std::max(held, glm::distance(a.transform().position(), target));
    }
    EXPECT_LT(held, 3.3f) << "caught up and stayed about its range away";
    EXPECT_GT(held, 2.7f) << "without walking into the target";
}

TEST_F(Navigation, ADisabledAgentDoesNothing) {
    buildYard();
    auto& a = agent("soldier", Vec3(0, 0, 5));
    a.setEnabled(false);
    const Vec3 before = a.transform().position();
    // A disabled agent refuses the destination and doesn't store it for later: the test has to set
    // it again once the agent is enabled.
    EXPECT_FALSE(a.setDestination(Vec3(5, 0, 5)));
    advance(2.0);
    EXPECT_EQ(a.transform().position(), before);
    a.setEnabled(true);
    ASSERT_TRUE(a.setDestination(Vec3(5, 0, 5)));
    advance(4.0);
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(5, 0, 5)), 0.3f);
}

TEST_F(Navigation, AnAgentMovedByOtherCodeCarriesOnFromThere) {
    buildYard();
    auto& a = agent("soldier", Vec3(-10, 0, 5));
    a.setDestination(Vec3(10, 0, 5));
    advance(0.5);
    // Put elsewhere in the middle of its walk, without a new setDestination(). The agent must
    // neither snap back to its old place nor lose its destination.
    a.transform().setPosition(Vec3(5, 0, 8));
    frame();
    // The tolerance leaves room for the step the agent takes in this same frame.
    EXPECT_NEAR(a.transform().position().z, 8.0f, 0.2f) << "taken where it was put";
    advance(5.0);
    EXPECT_LT(glm::distance(a.transform().position(), Vec3(10, 0, 5)), 0.3f);
}

TEST_F(Navigation, TheMeshIsBuiltFromTheScenesSourcesAndSettings) {
    GameObject& ground = world().create("ground");
    ground.transform().setPosition(Vec3(0, -0.5f, 0));
    auto& g = ground.addComponent<NavMeshSource>();
    g.size = Vec3(30, 1, 30);
    GameObject& hut = world().create("hut");
    // The hut stands on the ground and covers x and z from 3 to 7, so the centre of the yard stays
    // free.
    hut.transform().setPosition(Vec3(5, 1, 5));
    auto& h = hut.addComponent<NavMeshSource>();
    h.area = NavArea::Obstacle;
    h.size = Vec3(4, 2, 4);
    // Called after the sources are added, since the mesh is built from those in the world at this
    // moment.
    nav->sceneLoaded(Json::parse(R"({"navigation": {"agentRadius": 1.0}})"));
    ASSERT_FALSE(nav->mesh().empty());
    EXPECT_EQ(nav->mesh().settings().agentRadius, 1.0f);
    Vec3 p;
    ASSERT_TRUE(nav->mesh().samplePosition(Vec3(5, 0, 5), Vec3(5, 2, 5), p));
    // The larger of the two offsets tells how far outside the square hut the point lies. Half the
    // hut is 2 m and the radius 1 m, so the nearest free point is 3 m from the centre, less 0.35 m
    // for the size of the cells.
    EXPECT_GE(std::max(std::fabs(p.x - 5), std::fabs(p.z - 5)), 2.0f + 1.0f - 0.35f) << "the hut and a radius round it are cut out";
    std::vector<Vec3> corners;
    // The straight line along x = 5 would run through the hut, so a path of only two points would
    // mean it was not cut out.
    ASSERT_TRUE(nav->mesh().findPath(Vec3(5, 0, 0), Vec3(5, 0, 10), corners));
    EXPECT_GT(corners.size(), 2u) << "round the hut, not through it";

    nav->sceneLoaded(Json::parse(R"({"navigation": {"agentRadius": "wide", "size": 3}})"));
    // The load before left a radius of 1.0, so 0.5 also shows that settings start from the
    // defaults at each load and are not carried over.
    EXPECT_EQ(nav->mesh().settings().agentRadius, 0.5f) << "the default stands in for a bad value";
    const auto errors = logged(LogLevel::Error);
    // Both keys in that object are bad, yet one line is logged, and it names the radius.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings/navigation/agentRadius: expected a number of metres"), std::string::npos) << errors[0];
}

TEST_F(Navigation, WithoutAMeshAgentsStayPutAndSayWhyOnce) {
    nav->sceneLoaded(Json::object());
    EXPECT_TRUE(nav->mesh().empty());
    auto& a = agent("soldier", Vec3(0, 0, 0));
    EXPECT_FALSE(a.setDestination(Vec3(3, 0, 0)));
    // Asked twice and then run for a second, so a warning given per call or per frame would be
    // counted more than once.
    EXPECT_FALSE(a.setDestination(Vec3(3, 0, 0)));
    advance(1.0);
    EXPECT_EQ(a.transform().position(), Vec3(0));
    EXPECT_EQ(logged(LogLevel::Warning).size(), 1u);
}

TEST_F(Navigation, SourcesAndAgentsReadFromAFileWriteBackTheSame) {
    PrefabLibrary prefabs(tempDir());
    SceneReader reader(world(), prefabs);
    std::vector<std::unique_ptr<GameObject>> roots;
    std::string error;
    ASSERT_TRUE(reader.buildScene(Json::parse(R"({"objects": [
        {"name": "Hut", "components": [{"type": "NavMeshSource", "area": "obstacle", "size": [4, 2, 4]}]},
        {"name": "Guard", "components": [{"type": "NavMeshAgent", "speed": 2, "stoppingDistance": 12, "radius": 0.3}]}
    ]})"), "Test.scene.json", roots, error)) << error;
    // The world takes over the objects here; `roots` has been moved from, which is why the failing
    // read below gets a vector of its own.
    world().adopt(std::move(roots));
    const Json written = writeScene(world(), "Test");
    // The area is written as the word used in the file, not as the enum's number.
    EXPECT_EQ(written["objects"][0]["components"][0]["area"], "obstacle");
    EXPECT_EQ(written["objects"][1]["components"][0]["stoppingDistance"], 12);
    EXPECT_EQ(world().find("Guard")->getComponent<NavMeshAgent>()->speed(), 2.0f);

    std::vector<std::unique_ptr<GameObject>> bad;
    EXPECT_FALSE(reader.buildScene(Json::parse(R"({"objects": [{"name": "Pit",
        "components": [{"type": "NavMeshSource", "area": "lava"}]}]})"), "Test.scene.json", bad, error));
    EXPECT_NE(error.find("expected \"walkable\" or \"obstacle\""), std::string::npos) << error;
}

// Geometry a build would spend gigabytes on, or crash in, is refused with
// one line; the level's own mesh is unchanged.
TEST_F(Navigation, ALevelTooFarOrTooLargeForItsCellsIsRefused) {
    const auto boxAt = [](Vec3 at, Vec3 size) { return box(at, size, NavArea::Walkable); };
    const NavMeshBox ground = boxAt(Vec3(0, -0.5f, 0), Vec3(30, 1, 30));
    std::string error;
    ASSERT_TRUE(nav->build(std::vector{ground}, NavMeshSettings{}, error)) << error;
    const int polygons = nav->mesh().polygonCount();
    NavMeshSettings fine;
    // The finest cell size the settings accept, so the case using it is refused for its level's
    // extent: 300 m at 0.05 m is 6000 cells a side.
    fine.cellSize = 0.05f;
    const float inf = std::numeric_limits<float>::infinity();
    // Limits apply to the boxes' faces, not their centres: ground 30 m wide at x = 65536 is
    // reported as reaching 65536 - 15 = 65521. The level 9 km across lies within the 10000 m, but
    // at 0.3 m a cell it needs some 30000 cells. The tower's 1000 m at 0.1 m make about 10000
    // layers.
    struct Case {
        const char* what;
        std::vector<NavMeshBox> boxes;
        NavMeshSettings settings;
        const char* expected;
    } cases[] = {
        {"ground moved far out", {boxAt(Vec3(65536, -0.5f, 0), Vec3(30, 1, 30))}, {},
         "the level geometry reaches x = 65521 m; the navigation mesh is built within 10000 m of the origin"},
        {"an object 200 km away", {ground, boxAt(Vec3(0, 0, 200000), Vec3(1, 1, 1))}, {}, "reaches z = "},
        {"an object at infinity", {ground, boxAt(Vec3(inf, 0, 0), Vec3(1, 1, 1))}, {}, "reaches x = infinity m"},
        {"a level 9 km across", {ground, boxAt(Vec3(9000, 0, 0), Vec3(1, 1, 1))}, {}, "is too large for cells of 0.3 x 0.1 m"},
        {"fine cells on a 300 m level", {boxAt(Vec3(0, -0.5f, 0), Vec3(300, 1, 300))}, fine, "is too large for cells of 0.05"},
        {"a tower 1 km high", {ground, boxAt(Vec3(0, 500, 0), Vec3(1, 1000, 1))}, {}, "8000 high"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(nav->build(c.boxes, c.settings, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        std::string checked;
        EXPECT_FALSE(NavMesh::check(c.boxes, c.settings, checked)) << c.what;
        // check() must refuse the same input with the same words as build(), so that a caller can
        // ask it beforehand and report what the build would.
        EXPECT_EQ(checked, error) << c.what;
    }
    NavMeshSettings bad;
    // Set straight on the struct, so read() never sees it; the build has to check the range itself
    // and gives the same line that read() would.
    bad.cellSize = 1e-9f;
    EXPECT_FALSE(nav->build(std::vector{ground}, bad, error));
    EXPECT_EQ(error, "settings/navigation/cellSize: expected a number of metres from 0.05 to 10");
    EXPECT_TRUE(NavMesh::check(std::vector{ground}, NavMeshSettings{}, error)) << error;
    ASSERT_TRUE(nav->build(std::vector{ground}, NavMeshSettings{}, error)) << error;
    // After all the refusals the same ground builds again with the same number of polygons.
    EXPECT_EQ(nav->mesh().polygonCount(), polygons);
}

TEST(NavMeshSettings, BadValuesAreNamed) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"agentHeight": 0})", "settings/navigation/agentHeight: expected a number of metres from 0 (not included) to 20"},
        {R"({"agentSlope": 95})", "settings/navigation/agentSlope: expected a number of degrees from 0 (not included) to 89.9"},
        {R"({"cellSize": "fine"})", "settings/navigation/cellSize: expected a number of metres from 0.05 to 10"},
        // Finer cells than these take minutes and gigabytes, or crash the build.
        {R"({"cellSize": 1e-9})", "settings/navigation/cellSize: expected a number of metres from 0.05 to 10"},
        {R"({"cellSize": 0.01})", "settings/navigation/cellSize: expected a number of metres from 0.05 to 10"},
        {R"({"cellHeight": 0.001})", "settings/navigation/cellHeight: expected a number of metres from 0.01 to 10"},
        {R"({"agentRadius": 1e30})", "settings/navigation/agentRadius: expected a number of metres from 0 to 10"},
        {R"({"radius": 1})", "settings/navigation/radius: unknown key"},
        {R"([1])", "settings/navigation: expected an object"},
    };
    // Settings and error are new in each round, so nothing from the case before can make this one
    // pass. The whole message is compared, as it has to name the key and its range.
    for (const auto& c : cases) {
        NavMeshSettings s;
        std::string error;
        EXPECT_FALSE(s.read(Json::parse(c.json), error)) << c.json;
        EXPECT_EQ(error, c.expected);
    }
    NavMeshSettings s;
    std::string error;
    // Zero is a valid climb, though not a valid height: whether the lower limit is included
    // differs from key to key.
    EXPECT_TRUE(s.read(Json::parse(R"({"agentRadius": 0.3, "agentClimb": 0})"), error)) << error;
    EXPECT_EQ(s.agentRadius, 0.3f);
    EXPECT_EQ(s.agentClimb, 0.0f);
}

} // namespace
} // namespace fl::test
