// Navigation meshes kept in files: a second build of the same level reads
// the stored mesh and walks the same paths; another level, other settings or
// a damaged file are built afresh.
#include "support/EngineFixture.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>

namespace fl::test {
namespace {

// Places a box by its centre, unrotated. `size` is the full extent, so 1 m thick ground at y =
// -0.5 has its top face at y = 0.
NavMeshBox box(const Vec3& at, const Vec3& size, NavArea area) {
    NavMeshBox b;
    b.localToWorld = glm::translate(Mat4(1.0f), at);
    b.size = size;
    b.area = area;
    return b;
}

// A yard with a wall across it; `wallX` moves the wall.
std::vector<NavMeshBox> yard(float wallX = 0.0f) {
    // The ground reaches 20 m each way from the origin. The wall is 16 m wide and 1 m thick, so it
    // covers x = wallX - 8 to wallX + 8: -8 to 8 by default, -5 to 11 for yard(3).
    return {box(Vec3(0, -0.5f, 0), Vec3(40, 1, 40), NavArea::Walkable),
            box(Vec3(wallX, 1.5f, 0), Vec3(16, 3, 1), NavArea::Obstacle)};
}

class NavMeshCacheTest : public EngineFixture {
protected:
    // The folder is emptied before each test, since a mesh left by an earlier run would make a
    // first build report fromCache(). It is not created again here; a test that puts files in it
    // itself has to make it.
    void SetUp() override {
        EngineFixture::SetUp();
        dir = tempDir() + "/navmesh-cache";
        std::filesystem::remove_all(dir);
    }
    std::string dir;
};

TEST_F(NavMeshCacheTest, ASecondBuildOfTheSameLevelIsReadBackAndWalksTheSamePath) {
    NavMeshCache cache(dir);
    std::string error;
    // Two separate meshes, so the second can't pass by still holding what the first one built.
    NavMesh first, second;
    ASSERT_TRUE(first.build(yard(), NavMeshSettings{}, error, &cache)) << error;
    EXPECT_FALSE(first.fromCache());
    EXPECT_TRUE(std::filesystem::exists(cache.pathOf(NavMesh::keyOf(yard(), NavMeshSettings{}))));
    ASSERT_TRUE(second.build(yard(), NavMeshSettings{}, error, &cache)) << error;
    EXPECT_TRUE(second.fromCache());
    EXPECT_EQ(second.polygonCount(), first.polygonCount());
    std::vector<Vec3> a, b;
    ASSERT_TRUE(first.findPath(Vec3(0, 0, -6), Vec3(0, 0, 6), a));
    ASSERT_TRUE(second.findPath(Vec3(0, 0, -6), Vec3(0, 0, 6), b));
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 2u) << "the path goes round the wall";
    // Compared without a tolerance: the mesh read back has to give the very same corners, not
    // merely close ones.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
}

TEST_F(NavMeshCacheTest, AnotherLevelOrOtherSettingsAreBuiltNotRead) {
    NavMeshCache cache(dir);
    std::string error;
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(yard(), NavMeshSettings{}, error, &cache)) << error;
    // The cache already holds the mesh of yard() here, so a key that left out the boxes' positions
    // would bring back the wrong level.
    ASSERT_TRUE(mesh.build(yard(3.0f), NavMeshSettings{}, error, &cache)) << error;
    EXPECT_FALSE(mesh.fromCache()) << "the wall moved";
    // The moved wall's mesh is the one in use: the old gap at x = 9 is now wall.
    std::vector<Vec3> path;
    // With the wall at its first place, ending at x = 8, the straight line at x = 10.5 would be
    // clear and the path would have two points. The moved wall reaches x = 11, so a corner has to
    // appear.
    ASSERT_TRUE(mesh.findPath(Vec3(10.5f, 0, -4), Vec3(10.5f, 0, 4), path));
    EXPECT_GT(path.size(), 2u);
    NavMeshSettings wider;
    wider.agentRadius = 0.8f;
    ASSERT_TRUE(mesh.build(yard(), wider, error, &cache)) << error;
    EXPECT_FALSE(mesh.fromCache()) << "the agents' radius changed";
    EXPECT_NE(NavMesh::keyOf(yard(), wider), NavMesh::keyOf(yard(), NavMeshSettings{}));
}

TEST_F(NavMeshCacheTest, ADamagedFileIsPassedOverAndReplaced) {
    NavMeshCache cache(dir);
    std::string error;
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(yard(), NavMeshSettings{}, error, &cache)) << error;
    const int polygons = mesh.polygonCount();
    const std::string path = cache.pathOf(NavMesh::keyOf(yard(), NavMeshSettings{}));
    // Size and polygon count of the intact file, which each repaired one is measured against.
    const auto size = std::filesystem::file_size(path);
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    // The actions hold `path` and `size` by reference and run only in the loop below, while both
    // are still in scope.
    const std::vector<Case> cases = {
        {"cut short", [&] { std::filesystem::resize_file(path, size / 2); }},
        {"longer than it says", [&] { std::ofstream(path, std::ios::app | std::ios::binary) << "xx"; }},
        {"another format", [&] { std::ofstream(path, std::ios::binary) << "not a navigation mesh at all, no"; }},
        {"garbled tile header", [&] {
             // Opening for both reading and writing keeps the rest of the file; the 23 bytes
             // written from offset 32 leave its length as it was.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(32);
             f << "garbage garbage garbage";
         }},
        {"one byte changed deep in the tiles", [&] {
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(static_cast<std::streamoff>(size / 2));
             const char was = static_cast<char>(f.get());
             // Reading moved the position on by one, so it is set back to change the same byte.
             // Flipping one bit makes the byte differ whatever it was, and the length stays the
             // same, so only a look at the contents can tell.
             f.seekp(static_cast<std::streamoff>(size / 2));
             f.put(static_cast<char>(was ^ 0x40));
         }},
    };
    // Each round starts from a whole file, because the build in the round before has replaced the
    // damaged one. The second mesh shows that the replacement can be read.
    for (const Case& c : cases) {
        c.damage();
        ASSERT_TRUE(mesh.build(yard(), NavMeshSettings{}, error, &cache)) << c.what << ": " << error;
        EXPECT_FALSE(mesh.fromCache()) << c.what;
        EXPECT_EQ(mesh.polygonCount(), polygons) << c.what;
        EXPECT_EQ(std::filesystem::file_size(path), size) << c.what << ": the file is written again";
        NavMesh again;
        ASSERT_TRUE(again.build(yard(), NavMeshSettings{}, error, &cache)) << c.what;
        EXPECT_TRUE(again.fromCache()) << c.what;
    }
}

TEST_F(NavMeshCacheTest, APartialFileLeftByAKilledWriteIsRemovedAtTheNextWrite) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    const std::string killed = dir + "/00000000deadbeef.navmesh.12345.part";
    const std::string writing = dir + "/00000000feedface.navmesh.67890.part";
    std::ofstream(killed) << "half a mesh";
    std::ofstream(writing) << "another copy of the game is writing this now";
    // Only this file is made an hour old; the other keeps its time of a moment ago. The time is
    // set after the stream has closed, as a later write would renew it.
    fs::last_write_time(killed, fs::file_time_type::clock::now() - std::chrono::hours(1));
    NavMeshCache cache(dir);
    std::string error;
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(yard(), NavMeshSettings{}, error, &cache)) << error;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(writing)) << "a write that may still be going on is left alone";
    EXPECT_TRUE(fs::exists(cache.pathOf(NavMesh::keyOf(yard(), NavMeshSettings{}))));
}

TEST_F(NavMeshCacheTest, AFolderThatCannotBeWrittenStillGivesAMesh) {
    // A plain file takes the folder's name, so no folder can be made beneath it. The build must
    // still succeed and only log that the mesh was not stored.
    std::ofstream(dir) << "a file where the folder would go";
    NavMeshCache cache(dir + "/inner");
    std::string error;
    NavMesh mesh;
    ASSERT_TRUE(mesh.build(yard(), NavMeshSettings{}, error, &cache)) << error;
    EXPECT_GT(mesh.polygonCount(), 0);
    bool warned = false;
    for (const auto& line : logged())
        if (line.find("not kept for the next load") != std::string::npos) warned = true;
    EXPECT_TRUE(warned);
}

} // namespace
} // namespace fl::test
