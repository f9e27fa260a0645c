/*
 * Feeds layer and physics JSON to PhysicsSettings without starting an engine, then checks the
 * values read or the exact error message. readLayers takes names and ignored pairs, readPhysics
 * takes gravity and query options, and loadFromDir fills in both from a config directory.
 */
#include "support/EngineFixture.h"

#include "platform/physics/PhysicsSettings.h"

namespace fl::test {
namespace {

TEST(PhysicsSettings, ReadsLayerNamesAndTheCollisionMatrix) {
    PhysicsSettings s;
    std::string error;
    // A pair may give layers by name or by number, and [4, 4] keeps a layer from colliding with
    // itself.
    const Json doc = Json::parse(R"({"layers": {"4": "Water", "29": "Debris", "30": "LocalPlayer"},
                                     "ignoreCollisions": [["Debris", "LocalPlayer"], [4, 4]]})");
    ASSERT_TRUE(s.readLayers(doc, "layers.json", error)) << error;
    EXPECT_EQ(s.layerIndex("Water"), 4);
    EXPECT_EQ(s.layerIndex("IgnoreRayCast"), 2) << "built in";
    EXPECT_EQ(s.layerIndex("nothing"), -1);
    EXPECT_FALSE(s.layersCollide(29, 30));
    // One entry covers both orders of the pair.
    EXPECT_FALSE(s.layersCollide(30, 29));
    EXPECT_FALSE(s.layersCollide(4, 4));
    // Pairs that are not listed collide.
    EXPECT_TRUE(s.layersCollide(0, 29));
}

TEST(PhysicsSettings, BadFilesGiveOneClearMessage) {
    // Each case has a fault in one document and leaves the other empty, which is accepted, so the
    // message can come from just one place.
    struct Case {
        const char* layers;
        const char* physics;
        const char* expected;
    } cases[] = {
        {R"({"layers": {"32": "Far"}})", "{}", "layers.json: /layers/32: a layer number is 0..31"},
        {R"({"layers": {"x": "Far"}})", "{}", "layers.json: /layers/x: a layer number is 0..31"},
        {R"({"layers": {"3": ""}})", "{}", "layers.json: /layers/3: expected a non-empty name"},
        {R"({"layers": {"3": "Default"}})", "{}", "layers.json: /layers/3: name already used by layer 0"},
        {R"({"ignoreCollisions": [["Default", "Nope"]]})", "{}", "layers.json: /ignoreCollisions/0: unknown layer \"Nope\""},
        {R"({"layer": {}})", "{}", "layers.json: /layer: unknown key"},
        {"{}", R"({"gravity": [0, -9.81]})", "physics.json: /gravity: expected [x, y, z] in m/s²"},
        {"{}", R"({"queriesHitTriggers": 1})", "physics.json: /queriesHitTriggers: expected true or false"},
    };
    for (const auto& c : cases) {
        // New settings for each case keep names read earlier from causing a false clash.
        PhysicsSettings s;
        std::string error;
        // The && stops at the first failure, so readPhysics cannot overwrite a message from
        // readLayers.
        const bool ok = s.readLayers(Json::parse(c.layers), "layers.json", error) &&
                        s.readPhysics(Json::parse(c.physics), "physics.json", error);
        EXPECT_FALSE(ok) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
}

TEST(PhysicsSettings, TheGamesConfigFilesLoad) {
    PhysicsSettings s;
    std::string error;
    // The path starts at the source tree, so the working directory does not matter. These are the
    // real config files, and changing the values below in them fails this test.
    ASSERT_TRUE(s.loadFromDir(std::string(FRONTLINE_SOURCE_DIR) + "/config", error)) << error;
    EXPECT_EQ(s.layerIndex("LocalPlayer"), 30);
    EXPECT_FALSE(s.queriesHitTriggers);
    EXPECT_NEAR(s.gravity.y, -9.81f, 1e-4);
}

} // namespace
} // namespace fl::test
