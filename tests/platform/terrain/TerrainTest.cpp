// The ground of a level: its heights, what it looks like where, and that
// the physics height field and the navigation mesh lie where it is drawn.
#include "GroundWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/terrain/SnapToGround.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainShape.h"

namespace fl::test {
namespace {

TerrainRecipe hills(int seed = 3) {
    TerrainRecipe r;
    r.size = 60;
    r.resolution = 31;
    r.height = 8;
    r.featureSize = 20;
    r.seed = seed;
    return r;
}

TEST(TerrainShape, SameSeedSameHillsAndAnotherSeedOthers) {
    const HeightGrid a = makeHeights(hills(3)), b = makeHeights(hills(3)), c = makeHeights(hills(4));
    ASSERT_TRUE(a.valid());
    EXPECT_EQ(a.heights, b.heights);
    EXPECT_NE(a.heights, c.heights);
    // The ground has shape, within the height asked for.
    EXPECT_GT(a.maxHeight - a.minHeight, 2.0f);
    EXPECT_LE(a.maxHeight - a.minHeight, 8.0f);
}

TEST(TerrainShape, HeightBetweenGridPointsFollowsTheCellsTriangles) {
    HeightGrid g;
    g.columns = g.rows = 2;
    g.spacing = 2;
    // Corners (-1,-1) = 0, (1,-1) = 2, (-1,1) = 4, (1,1) = 10.
    g.heights = {0, 2, 4, 10};
    // Below the diagonal from (1, -1) to (-1, 1): the plane of 0, 2 and 4.
    EXPECT_NEAR(heightAt(g, -1, -1), 0, 1e-5);
    EXPECT_NEAR(heightAt(g, -0.5f, -0.5f), 1.5f, 1e-5);
    // Above it: the plane of 2, 4 and 10; a bilinear blend would say 6.75.
    EXPECT_NEAR(heightAt(g, 0.5f, 0.5f), 6.5f, 1e-5);
    // Off the grid: the edge's height.
    EXPECT_NEAR(heightAt(g, 5, -1), 2, 1e-5);
}

TEST(TerrainShape, PadsAreLevelledForBuildings) {
    TerrainRecipe r = hills();
    r.pads = {Vec3(10, -5, 6)};
    const HeightGrid g = makeHeights(r);
    const float level = heightAt(g, 10, -5);
    for (const Vec2 p : {Vec2(14, -5), Vec2(10, 0), Vec2(6, -8)}) EXPECT_NEAR(heightAt(g, p.x, p.y), level, 1e-3) << p.x;
    EXPECT_GT(std::abs(heightAt(makeHeights(hills()), 14, -5) - heightAt(makeHeights(hills()), 6, -8)), 0.05f);
}

TEST(TerrainShape, GroundLayersFollowSlopeAndPlots) {
    // A cliff: a height map black on the left half and white on the right.
    Texture cliff(8, 8, 4);
    auto px = cliff.mutablePixels();
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) px[static_cast<std::size_t>((y * 8 + x) * 4)] = 255;
    TerrainRecipe r;
    r.size = 28;
    r.resolution = 8;
    r.height = 10;
    r.heightMap = &cliff;
    r.pads = {Vec3(-10, -10, 3)};
    const HeightGrid g = makeHeights(r);
    const MeshData m = makeGroundMesh(g, r);
    ASSERT_EQ(m.vertices.size(), 64u);
    ASSERT_EQ(m.indices.size(), 7u * 7u * 6u);
    const auto at = [&](int i, int j) { return m.vertices[static_cast<std::size_t>(j * 8 + i)]; };
    // The face of the cliff is rock, the flat top is not.
    EXPECT_GT(at(3, 4).color.w, 0.9f);
    EXPECT_LT(at(7, 4).color.w, 0.1f);
    // Packed dirt on the levelled plot.
    EXPECT_GT(at(1, 1).color.y, 0.5f);
    for (const MeshVertex& v : m.vertices) EXPECT_NEAR(v.color.x + v.color.y + v.color.z + v.color.w, 1.0f, 1e-4);
    // Every triangle faces up.
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                   c = m.vertices[m.indices[i + 2]].position;
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
}

// A terrain object in a world with physics and navigation.
class TerrainScene : public GroundWorld {
protected:
    void SetUp() override {
        GroundWorld::SetUp();
        auto owned = std::make_unique<NavWorld>();
        nav = owned.get();
        engine().addSubsystem(std::move(owned));
    }
    Terrain& ground(const Vec3& at) {
        GameObject& o = world().create("Ground");
        o.transform().setPosition(at);
        auto& t = o.addComponent<Terrain>();
        t.size = 60;
        t.resolution = 31;
        t.height = 8;
        t.featureSize = 20;
        t.seed = 5;
        return t;
    }
    NavWorld* nav = nullptr;
};

TEST_F(TerrainScene, BulletsAndFeetMeetTheGroundWhereItIsDrawn) {
    Terrain& t = ground(Vec3(3, 2, -4));
    frame();
    ASSERT_NE(t.gameObject().getComponent<MeshRenderer>(), nullptr);
    ASSERT_NE(t.gameObject().getComponent<MeshRenderer>()->customMesh, nullptr);
    for (const Vec2 p : {Vec2(3, -4), Vec2(20.3f, 7.7f), Vec2(-22.1f, -25.6f), Vec2(-1.3f, 12.9f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(Vec3(p.x, 50, p.y), Vec3(0, -1, 0), 100, hit)) << p.x;
        EXPECT_NEAR(hit.point.y, t.groundHeight(Vec3(p.x, 0, p.y)), 0.01f) << p.x << ", " << p.y;
    }
    // The heights really vary, so the checks above could fail.
    EXPECT_GT(t.grid().maxHeight - t.grid().minHeight, 2.0f);
}

TEST_F(TerrainScene, SoldiersFindPathsOnTheHillsAndPropsStandOnThem) {
    Terrain& t = ground(Vec3(0, 0, 0));
    GameObject& crate = world().create("Crate");
    crate.setActive(false);
    crate.transform().setPosition({8, 30, 8});
    crate.addComponent<SnapToGround>().offset = 0.5f;
    crate.setActive(true);
    frame();
    EXPECT_NEAR(crate.transform().position().y, t.groundHeight({8, 0, 8}) + 0.5f, 1e-4);

    std::string error;
    ASSERT_TRUE(nav->buildFromScene(NavMeshSettings{}, error)) << error;
    Vec3 on;
    ASSERT_TRUE(nav->mesh().samplePosition({10, 20, -6}, {1, 30, 1}, on));
    EXPECT_NEAR(on.y, t.groundHeight(on), 0.35f);
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav->mesh().findPath({-20, 0, -20}, {20, 0, 20}, corners));
    EXPECT_NEAR(glm::length(corners.back() - Vec3(20, corners.back().y, 20)), 0, 0.5f);
}

} // namespace
} // namespace fl::test
