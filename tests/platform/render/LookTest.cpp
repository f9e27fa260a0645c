// The look of a frame, headless: which meshes share a draw call, how the
// interface's quads fall into calls, the sun's shadow view, the scene's
// look settings, the new material keys and the effects' motion.
#include "platform/ui/UiFixture.h"

#include "platform/core/Transform.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace fl::test {
namespace {

using LookTest = UiFixture;

// Each case takes two equal items, changes one thing about the second and asks the same question
// twice: makeBatches must put the pair into one run or two, and batchesWith must give the matching
// answer. A new property that one call cannot vary between its meshes needs a case here.
TEST(Batching, OnlyMeshesDrawnAlikeShareACall) {
    const auto tex = std::make_shared<Texture>(2, 2);
    const auto other = std::make_shared<Texture>(2, 2);
    const auto mesh = std::make_shared<Mesh>(builtinMesh(MeshShape::Cube));
    Material base;
    base.texture = tex;
    // A case changes either the second item or its material, not both; batches is true where the
    // pair must still share a call.
    struct Case { const char* what; std::function<void(DrawItem&, Material&)> change; bool batches; };
    const Case cases[] = {
        {"another colour", [](DrawItem&, Material& m) { m.color = {0.2f, 0.9f, 0.1f, 1}; }, true},
        {"another place", [](DrawItem& d, Material&) { d.model[3] = Vec4(5, 0, 0, 1); }, true},
        {"another shape", [](DrawItem& d, Material&) { d.mesh = MeshShape::Sphere; }, false},
        {"drawn coarser", [](DrawItem& d, Material&) { d.detail = 1; }, false},
        {"a mesh of its own", [&](DrawItem& d, Material&) { d.custom = mesh.get(); }, false},
        {"another texture", [&](DrawItem&, Material& m) { m.texture = other; }, false},
        {"unlit", [](DrawItem&, Material& m) { m.unlit = true; }, false},
        {"tiled", [](DrawItem&, Material& m) { m.tile = 2; }, false},
        {"shinier", [](DrawItem&, Material& m) { m.specular = 0.5f; }, false},
        {"cut out", [](DrawItem&, Material& m) { m.alphaCutoff = 0.5f; }, false},
        {"ground layers", [&](DrawItem&, Material& m) { m.layers = {tex}; }, false},
    };
    for (const Case& c : cases) {
        Material changed = base;
        DrawItem a{MeshShape::Cube, nullptr, Mat4(1.0f), &base, 0};
        DrawItem b = a;
        c.change(b, changed);
        // Set after the change, so the two items point at two Material objects even in the cases
        // that leave the material alone. "Another place" can therefore share a call only if
        // materials are compared by their contents and not by their address.
        b.material = &changed;
        std::vector<DrawBatch> batches;
        makeBatches({a, b}, batches);
        EXPECT_EQ(batches.size(), c.batches ? 1u : 2u) << c.what;
        EXPECT_EQ(a.batchesWith(b), c.batches) << c.what;
    }
}

// Each shape gets 300 / 4 = 75 props, in seven shades and no two at the same place. Neither colour
// nor place splits a call, so the count of calls must come from shape and detail alone.
TEST_F(LookTest, ThreeHundredMeshesOfFourShapesAreACallForEachShapeAndDetail) {
    const MeshShape shapes[] = {MeshShape::Cube, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder};
    loadOk(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 5, -30]},
                            "components": [{"type": "Camera"}]},
                           {"name": "Sun", "transform": {"rotation": [50, 30, 0]}, "components": [{"type": "Light"}]}]})");
    for (int i = 0; i < 300; ++i) {
        GameObject& o = world().create("Prop" + std::to_string(i));
        auto& mr = o.addComponent<MeshRenderer>();
        mr.mesh = shapes[i % 4];
        mr.material().color = {0.2f + static_cast<float>(i % 7) * 0.1f, 0.5f, 0.3f, 1};
        // Rows of 20, two metres apart: prop 47 has 47 % 20 = 7 and 47 / 20 = 2, so it stands at
        // (-6, 0, 4). The rows lie 30 to 58 m in front of the camera, deep enough for the round
        // shapes to be drawn at more than one level of detail.
        o.transform().setPosition({static_cast<float>(i % 20 - 10) * 2.0f, 0, static_cast<float>(i / 20) * 2.0f});
    }
    frame();
    const RenderQueue& q = render_->queue();
    ASSERT_EQ(q.passes.size(), 1u);
    EXPECT_EQ(q.passes[0].opaque.size(), 300u);
    // One call for each shape at each level of detail it is drawn at, and
    // only alike items in a call.
    auto distinct = [](const std::vector<DrawItem>& items) {
        // The set drops repeats, so its size is the fewest calls that can draw the items when a
        // call holds one shape at one level.
        std::set<std::pair<MeshShape, int>> kinds;
        for (const DrawItem& d : items) kinds.insert({d.mesh, d.detail});
        return kinds.size();
    };
    const std::size_t kinds = distinct(q.passes[0].opaque);
    // Four shapes at one level each would give exactly 4. More than that proves some shape appears
    // at two levels, without which the checks below would say nothing about detail.
    EXPECT_GT(kinds, 4u) << "the nearer spheres and capsules are drawn finer than the farther";
    ASSERT_EQ(q.passes[0].opaqueBatches.size(), kinds);
    std::size_t covered = 0;
    for (const DrawBatch& b : q.passes[0].opaqueBatches) {
        // A batch is a run of neighbours in opaque, from first up to but not including first +
        // count, so alike items must already stand side by side in the list. Comparing each with
        // the first of its run is enough to show that the whole run is alike.
        for (std::size_t i = b.first; i < b.first + b.count; ++i) {
            EXPECT_EQ(q.passes[0].opaque[i].mesh, q.passes[0].opaque[b.first].mesh);
            EXPECT_EQ(q.passes[0].opaque[i].detail, q.passes[0].opaque[b.first].detail);
        }
        covered += b.count;
    }
    // An item left out of the runs would bring the sum under 300, and one drawn twice would push
    // it over.
    EXPECT_EQ(covered, 300u);
    // The sun's shadow map takes a call per shape and detail of its own, the sky one.
    ASSERT_TRUE(q.shadow.enabled);
    // Counted from the casters' own list, because neither their number nor their levels have to
    // match those of the camera's pass.
    EXPECT_EQ(q.shadow.batches.size(), distinct(q.shadow.casters));
    // The one added is the sky: 6 kinds in view and 5 in the shadow map would make 12 calls.
    EXPECT_EQ(q.drawCalls(), static_cast<int>(kinds + q.shadow.batches.size() + 1));
}

// What counts is the size on screen, not the distance. At 120 m a 60 degree view spans 2 * 120 *
// tan(30) = 139 m and a 4 degree scope only 8.4 m, so the scope shows the soldier some 16 times
// larger and he goes from level 2 back to level 0.
TEST_F(LookTest, RoundBodiesAreDrawnCoarserOnlyWhereTheyAreSmallOnScreen) {
    // A 1.8 m capsule (a soldier) and a 0.25 m sphere (his helmet) at a
    // distance, seen through a 60 degree view and a 4 degree scope.
    struct Case {
        float distance, fieldOfView;
        int capsule, sphere;
    } cases[] = {{3, 60, 0, 0}, {20, 60, 1, 2}, {120, 60, 2, 2}, {120, 4, 0, 1}, {400, 4, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " m at " + std::to_string(c.fieldOfView) + " degrees");
        char scene[1024];
        // The scene text is a format string, so a percent sign added to it would have to be
        // doubled. The far plane of 1000 keeps the bodies at 400 m in the pass, and a scene that
        // outgrows the buffer would be cut off into broken JSON.
        std::snprintf(scene, sizeof scene, R"({"objects": [
          {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": %g, "farClipPlane": 1000}]},
          {"name": "Soldier", "transform": {"position": [0, 0, %g], "scale": [0.6, 0.9, 0.6]},
           "components": [{"type": "MeshRenderer", "mesh": "Capsule"}]},
          {"name": "Helmet", "transform": {"position": [0.5, 0, %g], "scale": [0.25, 0.25, 0.25]},
           "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]}]})",
                      c.fieldOfView, c.distance, c.distance);
        loadOk(scene);
        frame();
        const auto& items = render_->queue().passes.at(0).opaque;
        ASSERT_EQ(items.size(), 2u);
        // The order of the two items is not assumed; the shape tells which expected level applies.
        for (const DrawItem& d : items) {
            const int want = d.mesh == MeshShape::Capsule ? c.capsule : c.sphere;
            EXPECT_EQ(d.detail, want) << meshShapeName(d.mesh);
        }
    }
    // The coarser levels are the same body with fewer triangles.
    for (MeshShape shape : {MeshShape::Sphere, MeshShape::Capsule}) {
        EXPECT_EQ(builtinMesh(shape, 0).indices.size() / 3, 768u);
        EXPECT_LT(builtinMesh(shape, 2).indices.size(), builtinMesh(shape, 1).indices.size());
        // The right side is a number of triangles, 768, held against a number of indices: level 1
        // must have fewer than 768 indices, which is under 256 triangles, or less than a third of
        // level 0.
        EXPECT_LT(builtinMesh(shape, 1).indices.size(), builtinMesh(shape, 0).indices.size() / 3);
        // An equal radius keeps the body's extent the same when its level changes, so it does not
        // shrink or swell as the camera moves.
        EXPECT_NEAR(builtinMesh(shape, 2).radius(), builtinMesh(shape, 0).radius(), 1e-5f);
    }
    // The addresses are compared: asking for a level the cube does not have gives back the very
    // same mesh, not a copy of it.
    EXPECT_EQ(&builtinMesh(MeshShape::Cube, 2), &builtinMesh(MeshShape::Cube, 0)) << "one level only";
}

// The lit pass skips the back faces of closed shapes, so every triangle
// of a built-in mesh must wind the same way about the normals it carries
// (the sphere's and the capsule's poles and the cylinder's caps once did
// not, and would have been left out).
TEST(BuiltinMeshes, EveryTriangleWindsAboutItsNormals) {
    // The cast needs the shapes numbered from 0 without gaps; a shape added within kMeshShapeCount
    // is then tested without a change here.
    for (int s = 0; s < kMeshShapeCount; ++s) {
        const auto shape = static_cast<MeshShape>(s);
        for (int level = 0; level < meshDetailLevels(shape); ++level) {
            const MeshData& m = builtinMesh(shape, level);
            int inward = 0;
            // Written as i + 2 < size because size - 2 would wrap round to a huge unsigned number
            // for an empty mesh.
            for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                const MeshVertex& a = m.vertices[m.indices[i]];
                const MeshVertex& b = m.vertices[m.indices[i + 1]];
                const MeshVertex& c = m.vertices[m.indices[i + 2]];
                // The cross product points to the side from which the corners run a, b, c. For
                // (0,0,0), (1,0,0), (0,1,0) it is (0,0,1): normals along +Z give a dot product of
                // 3, and swapping b and c gives -3. Only the sign matters, so the normals are
                // summed and not averaged. A triangle with no area gives 0 and is not counted.
                const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
                if (glm::dot(face, a.normal + b.normal + c.normal) < 0) ++inward;
            }
            EXPECT_EQ(inward, 0) << meshShapeName(shape) << " level " << level;
        }
    }
    EXPECT_TRUE(meshIsClosed(MeshShape::Cube));
    EXPECT_FALSE(meshIsClosed(MeshShape::Plane)) << "seen from both sides";
    EXPECT_FALSE(meshIsClosed(MeshShape::Quad));
}

TEST_F(LookTest, CastersTooSmallForTheShadowMapAreLeftOut) {
    loadOk(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 2, -10]},
                            "components": [{"type": "Camera"}]},
                           {"name": "Sun", "transform": {"rotation": [50, 30, 0]}, "components": [{"type": "Light"}]},
                           {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
                           {"name": "Pebble", "transform": {"position": [1, 0, 0], "scale": [0.02, 0.02, 0.02]},
                            "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]})");
    frame();
    const RenderQueue& q = render_->queue();
    ASSERT_TRUE(q.shadow.enabled);
    // Checks the premise of the test. If a finer map or a shorter shadow distance made the texel
    // small enough for the pebble to count, this line would say so before the number of casters
    // does.
    EXPECT_LT(0.04f, RenderQueue::kSmallestCasterTexels * q.shadow.texel) << "the pebble is under two texels";
    ASSERT_EQ(q.shadow.casters.size(), 1u);
    // The last column of the model matrix is the item's position. The crate has no transform in
    // the scene and stands at the origin, while the pebble is at x = 1, so the column tells them
    // apart.
    EXPECT_EQ(q.shadow.casters[0].model[3], Vec4(0, 0, 0, 1)) << "the crate casts";
    EXPECT_EQ(q.passes.at(0).opaque.size(), 2u) << "the pebble is still drawn";
}

TEST(InterfaceCalls, PlainPanelsShareTheCallOfTheTextAroundThem) {
    // Both textures must outlive the lists made below, which refer to them through pointers that
    // delete nothing.
    Texture atlas(4, 4, 1), picture(4, 4);
    struct Case { const char* what; std::vector<Texture*> quads; std::vector<std::size_t> starts; };
    // A null entry is a plain panel, which has no texture and joins whatever run it falls in. In
    // "a picture between texts" quad 1 stays in the atlas's run, quad 2 starts one for the picture
    // and quad 3 another for the atlas: 0, 2, 3. Panels that come first wait for the first texture
    // after them, so they too cost no call of their own.
    const Case cases[] = {
        {"panels between lines of text", {&atlas, nullptr, &atlas, nullptr, &atlas}, {0}},
        {"panels first, then text", {nullptr, nullptr, &atlas, &atlas}, {0}},
        {"a picture between texts", {&atlas, nullptr, &picture, &atlas}, {0, 2, 3}},
        {"only panels", {nullptr, nullptr}, {0}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        DrawList2D list;
        for (Texture* t : c.quads) {
            if (t) {
                // A texture the list does not own: stands for the glyph atlas or a picture.
                list.image({0, 0, 1, 1}, TexturePtr(t, [](Texture*) {}), {1, 1, 1, 1});
            } else {
                list.rect({0, 0, 1, 1}, {0, 0, 0, 1});
            }
        }
        // The starts are indices of quads, one for each call, so an empty list must give no starts
        // and not a single 0.
        EXPECT_EQ(list.runStarts(), c.starts) << c.what;
    }
}

TEST_F(LookTest, ShadowEdgesStandStillWhileTheViewTurns) {
    loadOk(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "transform": {"position": [3.3, 1.7, -2.1]}, "components": [{"type": "Camera"}]},
      {"name": "Sun", "transform": {"rotation": [50, 30, 0]}, "components": [{"type": "Light"}]},
      {"name": "Crate", "transform": {"position": [4, 0.5, 10]}, "components": [{"type": "MeshRenderer"}]},
      {"name": "FarCrate", "transform": {"position": [900, 0.5, 900]}, "components": [{"type": "MeshRenderer"}]},
      {"name": "Glow", "transform": {"position": [4, 0.5, 12]}, "components": [{"type": "MeshRenderer", "materials": [{"unlit": true}]}]},
      {"name": "Pane", "transform": {"position": [4, 0.5, 14]}, "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 1, 1, 0.4]}]}]},
      {"name": "Ghost", "transform": {"position": [4, 0.5, 16]}, "components": [{"type": "MeshRenderer", "castShadows": false}]}]})");
    Transform& cam = world().find("Cam")->transform();
    // Any fixed point would do as long as it does not land on the edge of a texel, where the
    // comparison of fractions below would break down.
    const Vec3 mark(7.31f, 0.0f, 12.77f); // a point on the ground
    float texel = 0;
    Vec2 firstFraction{0};
    for (int step = 0; step < 6; ++step) {
        cam.setRotation(math::fromEuler({0, static_cast<float>(step) * 23.0f, 0}));
        cam.setPosition({3.3f + static_cast<float>(step) * 0.013f, 1.7f, -2.1f});
        frame();
        const ShadowView& s = render_->queue().shadow;
        ASSERT_TRUE(s.enabled);
        // The first step sets the reference for the size of a texel and for the fraction; the
        // later steps, up to 115 degrees of turn and 0.065 m of travel, are held against it.
        if (step == 0) texel = s.texel;
        // The same size whichever way the camera looks...
        EXPECT_FLOAT_EQ(s.texel, texel);
        // ...and a point of the ground falls at the same place within its
        // texel of the map: the box moves in whole texels.
        const Vec4 p = s.viewProj * Vec4(mark, 1.0f);
        const float size = static_cast<float>(RenderQueue::kShadowMapSize);
        // Takes the map's -1 to 1 range to texels; no division by w is needed, as the sun's view
        // has no perspective. On a map 1000 texels wide, x = 0.2465 would fall at 623.25, and only
        // the 0.25 is compared, since whole texels may differ from step to step.
        const Vec2 texels = (Vec2(p) * 0.5f + 0.5f) * size;
        const Vec2 fraction = texels - glm::floor(texels);
        if (step == 0) firstFraction = fraction;
        // The comparison does not wrap: 0.999 and 0.001 are neighbours in the map but would fail
        // here.
        EXPECT_NEAR(fraction.x, firstFraction.x, 2e-3) << step;
        EXPECT_NEAR(fraction.y, firstFraction.y, 2e-3) << step;
    }
    // Only what can darken the view casts: not the far crate, nothing
    // unlit, see-through or told not to.
    ASSERT_EQ(render_->queue().shadow.casters.size(), 1u);
    EXPECT_EQ(Vec3(render_->queue().shadow.casters[0].model[3]), Vec3(4, 0.5f, 10));
}

TEST_F(LookTest, ShadowsFollowTheSceneAndThePlayersSwitch) {
    const char* scene = R"({"settings": {"render": {"shadows": %s, "shadowDistance": 9000, "haze": 3, "fog": true}},
      "objects": [{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
                  {"name": "Sun", "transform": {"rotation": [50, 30, 0]}, "components": [{"type": "Light"}]},
                  {"name": "Crate", "transform": {"position": [0, 0, 5]}, "components": [{"type": "MeshRenderer"}]}]})";
    // The queue is rebuilt by frame(), so a load alone would leave the last scene's shadow in it.
    // The scene text is a format string with a single %s for the switch.
    auto loadWith = [&](const char* shadows) {
        char buf[1024];
        std::snprintf(buf, sizeof buf, scene, shadows);
        loadOk(buf);
        frame();
    };
    loadWith("true");
    EXPECT_TRUE(render_->queue().shadow.enabled);
    // Numbers out of range in the render settings are pulled to the nearest limit, 9000 to 500 and
    // a haze of 3 to 1, and the scene still loads. Material keys out of range make the load fail
    // instead.
    EXPECT_FLOAT_EQ(render_->settings().shadowDistance, 500.0f); // held to its range
    EXPECT_FLOAT_EQ(render_->settings().haze, 1.0f);
    loadWith("false");
    EXPECT_FALSE(render_->queue().shadow.enabled);
    // The player's graphics switch wins over the scene.
    render_->setShadowSwitch([] { return false; });
    loadWith("true");
    // The switch shows in settings() as well as in the queue, so whoever reads the settings sees
    // what is really drawn.
    EXPECT_FALSE(render_->settings().shadows);
    EXPECT_FALSE(render_->queue().shadow.enabled);
    RenderSettings look = render_->settings();
    look.shadows = true; // a scene's look set while it runs
    // Setting a look asks the switch again; otherwise any change of look during play would bring
    // the shadows back against the player's choice.
    render_->setSettings(look);
    EXPECT_FALSE(render_->settings().shadows);
    render_->setShadowSwitch([] { return true; });
    loadWith("true");
    EXPECT_TRUE(render_->queue().shadow.enabled);
    // No sun, no shadow.
    world().find("Sun")->setActive(false);
    // Switching the sun off takes effect with the next frame, when the queue is built again.
    frame();
    EXPECT_FALSE(render_->queue().shadow.enabled);
}

TEST_F(LookTest, MaterialKeysAreReadAndCheckedForRange) {
    loadOk(R"({"objects": [{"name": "Wall", "components": [{"type": "MeshRenderer", "materials": [
        {"name": "Brick", "texture": "textures/surfaces/brick.png", "tile": 1.6, "specular": 0.3, "alphaCutoff": 0.5,
         "layers": ["textures/surfaces/grass.png", "textures/surfaces/dirt.png"]}]}]}]})");
    const Material& m = world().find("Wall")->getComponent<MeshRenderer>()->material();
    EXPECT_FLOAT_EQ(m.tile, 1.6f);
    EXPECT_FLOAT_EQ(m.specular, 0.3f);
    EXPECT_FLOAT_EQ(m.alphaCutoff, 0.5f);
    ASSERT_EQ(m.layers.size(), 2u);
    EXPECT_EQ(m.layers[1]->source(), "textures/surfaces/dirt.png");

    struct Case { const char* material; const char* error; };
    // Both cases with five layers fail, for different reasons. The first names files that do not
    // exist, so only the key is expected in the message; the second repeats a file that does load,
    // which leaves the number of layers as its one mistake.
    const Case cases[] = {
        {R"({"specular": 2})", "specular: expected a number from 0 to 1"},
        {R"({"alphaCutoff": -0.1})", "alphaCutoff: expected a number from 0 to 1"},
        {R"({"tile": "wide"})", "tile: expected a number"},
        {R"({"layers": ["a.png", "b.png", "c.png", "d.png", "e.png"]})", "layers: "},
        {R"({"layers": ["textures/surfaces/grass.png", "textures/surfaces/grass.png", "textures/surfaces/grass.png",
                        "textures/surfaces/grass.png", "textures/surfaces/grass.png"]})", "layers: at most 4 layers"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string json = std::string(R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer", "materials": [)") +
                                 c.material + "]}]}]}";
        EXPECT_FALSE(load(json, error)) << c.material;
        // Only a part of the message is looked for, so the file name in front and any words after
        // it are free to change. The path leads to the component, and [0] is the material's place
        // in its list.
        EXPECT_NE(error.find(std::string("/objects/0/components/0/materials: [0]: ") + c.error), std::string::npos) << error;
    }
}

TEST_F(LookTest, EffectsStreamBurstAndFall) {
    loadOk(R"({"objects": [
      {"name": "Smoke", "components": [{"type": "ParticleEffect", "lifetime": 2, "count": 4, "startSize": 1, "endSize": 3,
                                        "rise": 1, "loop": true}]},
      {"name": "Blood", "transform": {"position": [0, 2, 0]},
       "components": [{"type": "ParticleEffect", "lifetime": 2, "count": 6, "spread": 0.1, "burst": 2, "gravity": 4}]}]})");
    advance(0.5);
    // A looping effect is a stream: its puffs are at every age at once.
    const auto smoke = world().find("Smoke")->getComponent<ParticleEffect>()->puffs();
    ASSERT_EQ(smoke.size(), 4u);
    // With four puffs a quarter of a life apart, half a second into a life of two the ages are 0,
    // 1/4, 1/2 and 3/4. Growing from 1 to 3 makes the sizes 1, 1.5, 2 and 2.5. They are sorted
    // since the order of the puffs is not part of the promise.
    std::vector<float> sizes;
    for (const auto& p : smoke) sizes.push_back(p.size);
    std::sort(sizes.begin(), sizes.end());
    EXPECT_NEAR(sizes.front(), 1.0f, 0.1f); // one just started again
    EXPECT_NEAR(sizes.back(), 2.5f, 0.1f);  // one at three quarters of its life
    // A burst flies out along each puff's offset, 2 m/s for half a second,
    // and falls 0.5 * 4 * 0.25 = 0.5 m meanwhile.
    const auto blood = world().find("Blood")->getComponent<ParticleEffect>()->puffs();
    ASSERT_EQ(blood.size(), 6u);
    for (const auto& p : blood) {
        // Measured from where the effect's centre has fallen to, 2 - 0.5 = 1.5 m up. The burst
        // adds 1 m to the length of each puff's own offset, which is above 0 and at most 0.1 *
        // sqrt(3) = 0.173, the corner of a cube reaching 0.1 each way. So the distance lies
        // between 1 and 1.173.
        const float out = glm::length(p.position - Vec3(0, 2.0f - 0.5f, 0));
        EXPECT_GT(out, 1.0f);
        EXPECT_LT(out, 1.0f + 0.1f * std::sqrt(3.0f) + 1e-3f);
    }
}

} // namespace
} // namespace fl::test
