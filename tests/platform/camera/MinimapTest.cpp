/*
 * Checks how a Minimap turns world positions into map pixels and which markers it lists. Markers
 * are created in the world, a frame rebuilds the map's entries from them, and the tests read those
 * entries back; toMap can be asked directly without a frame. The map is centred on a player at
 * (100, 0, 100).
 */
#include "support/EngineFixture.h"

#include "platform/camera/CameraLibrary.h"
#include "platform/camera/Minimap.h"
#include "platform/camera/MinimapMarker.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"

namespace fl::test {
namespace {

class Map : public EngineFixture {
protected:
    void SetUp() override {
        registerCameraLibrary();
        EngineFixture::SetUp();
        player = &world().create("Player");
        player->transform().setPosition({100, 0, 100});
        auto& canvas = world().create("MiniMapCanvas");
        map = &canvas.addComponent<Minimap>();
        map->center.reset(&player->transform());
    }
    MinimapMarker& marker(const char* name, Vec3 at) {
        auto& o = world().create(name);
        o.transform().setPosition(at);
        return o.addComponent<MinimapMarker>();
    }
    // Finds a marker's entry by address, or gives nullptr when the map left it out. The pointer
    // leads into the map's own list, so look it up again after a frame.
    const MinimapEntry* entryOf(const MinimapMarker& m) const {
        for (const auto& e : map->entries())
            if (e.marker == &m) return &e;
        return nullptr;
    }
    GameObject* player = nullptr;
    Minimap* map = nullptr;
};

// World X runs along map x and world Z along map y, and height is ignored. For (100, 7, 75) the
// marker is 25 units back in Z, so y is 100 - 25 x 2 = 50. For (60, 0, 140) the offsets of -40 and
// +40 give 20 and 180.
TEST_F(Map, MarkersSitInMapSpaceAroundTheCentre) {
    struct Case {
        Vec3 world;
        Vec2 map;
    };
    // 50 world units from the middle to the edge of a 200-pixel map: 2 px a unit.
    for (const Case& c : {Case{{100, 0, 100}, {100, 100}}, Case{{125, 0, 100}, {150, 100}}, Case{{100, 7, 75}, {100, 50}},
                          Case{{60, 0, 140}, {20, 180}}}) {
        const Vec2 at = map->toMap(c.world);
        EXPECT_NEAR(at.x, c.map.x, 1e-3f);
        EXPECT_NEAR(at.y, c.map.y, 1e-3f);
    }
}

TEST_F(Map, HiddenAndSwitchedOffMarkersAreLeftOut) {
    MinimapMarker& enemy = marker("Enemy", {110, 0, 100});
    MinimapMarker& friendly = marker("Friend", {90, 0, 100});
    MinimapMarker& hostage = marker("Hostage", {100, 0, 90});
    frame();
    EXPECT_EQ(map->entries().size(), 3u);
    enemy.hide();
    hostage.gameObject().setActive(false);
    frame();
    ASSERT_EQ(map->entries().size(), 1u);
    EXPECT_EQ(map->entries()[0].marker, &friendly);
    world().destroy(friendly.gameObject());
    // Destruction waits for the end of a frame, so the first frame may still list the friend; the
    // second builds the entries without it.
    frame();
    frame();
    EXPECT_TRUE(map->entries().empty());
    EXPECT_EQ(MinimapMarker::live().members(), std::vector<MinimapMarker*>{&enemy}) << "the hidden enemy is still live, only not drawn";
}

TEST_F(Map, FarMarkersSitOnTheEdgeAndTheMapCanTurnWithThePlayer) {
    // 300 units to the right would be pixel 700, so the entry is held at the edge, 200, and
    // flagged as not inside. Without clamping it is dropped altogether.
    MinimapMarker& far = marker("Far", {400, 0, 100});
    frame();
    const MinimapEntry* e = entryOf(far);
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->inside);
    EXPECT_NEAR(e->position.x, 200.0f, 1e-3f);
    EXPECT_NEAR(e->position.y, 100.0f, 1e-3f);
    map->clampToEdge = false;
    frame();
    EXPECT_EQ(entryOf(far), nullptr);

    // Facing +X, a marker ahead of the player shows straight up the map.
    map->rotateWithCenter = true;
    player->transform().setEulerAngles({0, 90, 0});
    // The player's 90 degree turn makes +X the way up: 20 units ahead is 40 pixels, so y goes from
    // 100 to 140 and x stays in the middle.
    const Vec2 ahead = map->toMap({120, 0, 100});
    EXPECT_NEAR(ahead.x, 100.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 140.0f, 1e-3f);
}

TEST_F(Map, ScenesPlaceMarkersAndScriptsHideThem) {
    Json doc;
    std::string error;
    ASSERT_TRUE(parseJson(R"({"objects": [{"name": "Soldier", "transform": {"position": [100, 0, 110]},
        "components": [{"type": "MinimapMarker", "icon": "enemy", "color": [1, 0, 0]}]}]})", doc, error));
    SceneReader reader(world(), engine().scenes().prefabs());
    std::vector<std::unique_ptr<GameObject>> roots;
    ASSERT_TRUE(reader.buildScene(doc, "Map.scene.json", roots, error)) << error;
    world().adopt(std::move(roots));
    frame();
    ASSERT_EQ(map->entries().size(), 1u);
    EXPECT_EQ(map->entries()[0].marker->icon, "enemy");
    EXPECT_EQ(map->entries()[0].marker->color, Color(1, 0, 0, 1));
    // The result counts the components that took the message, here the one marker.
    EXPECT_EQ(world().find("Soldier")->sendMessage("hide"), 1);
    frame();
    EXPECT_TRUE(map->entries().empty());
}

} // namespace
} // namespace fl::test
