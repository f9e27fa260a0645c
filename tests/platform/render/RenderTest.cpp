// The CPU side of rendering, headless: UTF-8 text, the font and its
// layout, camera conversions, the frame's render queue, materials by name
// and effect lifetimes.
#include "platform/ui/UiFixture.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

using RenderTest = UiFixture;

// Broken input never makes the decoder fail: it puts one U+FFFD for each bad byte and goes on with
// the next, so good text around the damage survives.
TEST(Utf8, DecodesAndMarksBrokenBytes) {
    struct Case { std::string text; std::vector<char32_t> expect; };
    // E2 80 99 carries the bits 2, 00 and 19, which join to 0x2019. C0 AF would join to 0x2F and
    // ED A0 80 to 0xD800, but UTF-8 forbids both forms, so each of their bytes is marked on its
    // own.
    const Case cases[] = {
        {"Go", {U'G', U'o'}},
        {"You\xE2\x80\x99ve", {U'Y', U'o', U'u', 0x2019, U'v', U'e'}},
        {"\xC3\x97", {0xD7}},
        {"\xF0\x9F\x8E\xAF", {0x1F3AF}},
        {"a\xE2\x80", {U'a', 0xFFFD, 0xFFFD}},   // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},          // overlong form of '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // a lone surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expect) << c.text;
}

TEST(FontTest, DejaVuHasTheTypographicApostropheAndDrawsIt) {
    FontPtr font = Font::defaultFont();
    // Stops the test here when the font is missing, as the lines below follow the pointer.
    ASSERT_TRUE(font) << "fonts-dejavu-core is needed";
    EXPECT_TRUE(font->hasGlyph(0x2019));
    EXPECT_TRUE(font->hasGlyph(0xD7));
    const Font::Glyph& g = font->glyph(0x2019, 32);
    EXPECT_GT(g.size.x, 0);
    EXPECT_GT(g.size.y, 0);
    // Glyph offsets count downwards, so a negative y is above the baseline.
    EXPECT_LT(g.offset.y, 0); // sits above the baseline
    // Holds because the widths are proportional; a fixed-width default font would fail here.
    EXPECT_GT(font->advance(U'W', 20), font->advance(U'i', 20));
}

TEST(TextLayoutTest, BreaksAlignsAndCountsCharactersNotBytes) {
    FontPtr font = Font::defaultFont();
    ASSERT_TRUE(font);
    TextStyle style;
    style.pixelSize = 20;
    const std::string text = "Officer Lewis! You’ve reached behind enemy lines";
    const auto one = layoutText(*font, text, {0, 0, 10000, 100}, style);
    // The apostrophe takes three bytes, so the text has 50 bytes but 48 characters. Each character
    // gets a glyph, spaces included, which lets an index into the glyphs serve as an index into
    // the decoded text.
    EXPECT_EQ(one.glyphs.size(), decodeUtf8(text).size());
    EXPECT_EQ(one.lines.size(), 1u);

    const auto wrapped = layoutText(*font, text, {0, 0, 100, 400}, style);
    ASSERT_GT(wrapped.lines.size(), 1u);
    for (const auto& l : wrapped.lines) EXPECT_LE(l.width, 100.0f);
    // Lines break at spaces: no line starts with one, and every word stays whole.
    for (const auto& l : wrapped.lines) EXPECT_NE(wrapped.glyphs[l.first].codepoint, U' ');
    // The space at the break stays with the line before it, so the second line begins at the L and
    // not at a blank.
    EXPECT_EQ(wrapped.glyphs[wrapped.lines[1].first].codepoint, U'L'); // "Officer " then "Lewis!"

    const auto lines = layoutText(*font, "a\nbb\n", {0, 0, 500, 500}, style);
    // A newline at the very end opens one more line, which is empty but still counts towards the
    // height.
    EXPECT_EQ(lines.lines.size(), 3u);
    EXPECT_NEAR(lines.size.y, 3 * lines.lineHeight, 1e-3f);

    // Right and bottom alignment put the block against the far edges.
    style.anchor = TextAnchor::LowerRight;
    // The box is given as x, y, width and height, so its right edge is at 100 + 300 = 400 and its
    // bottom at 100 + 200 = 300.
    const auto corner = layoutText(*font, "HUD", {100, 100, 300, 200}, style);
    const auto& last = corner.glyphs.back();
    EXPECT_NEAR(last.pen.x + last.advance, 400, 0.5f);
    // The pen sits on the baseline: going up by the ascent reaches the top of the line, and adding
    // the line height reaches its bottom. The ascent must be asked for at the style's own pixel
    // size, 20.
    EXPECT_NEAR(last.pen.y - font->ascent(20) + corner.lineHeight, 300, 0.5f);
}

// Fixes the conventions the rest relies on: a turn of 90 degrees about Y looks along +X with -Z to
// the right, which makes the axes left-handed, and the screen is 1280 by 720 with its origin at
// the bottom left.
TEST_F(RenderTest, CameraConvertsBetweenScreenAndWorld) {
    GameObject& o = world().create("Cam");
    Camera& cam = o.addComponent<Camera>();
    o.transform().setPosition({1, 2, 3});
    o.transform().setEulerAngles({0, 90, 0}); // looking along +X
    EXPECT_NEAR(glm::length(cam.forward() - Vec3(1, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(cam.right() - Vec3(0, 0, -1)), 0, 1e-5f);
    EXPECT_NEAR(glm::length(cam.up() - Vec3(0, 1, 0)), 0, 1e-5f);

    // Straight ahead is the middle of the screen.
    const Vec3 ahead = cam.worldToScreenPoint({11, 2, 3});
    EXPECT_NEAR(ahead.x, 640, 1e-3f);
    EXPECT_NEAR(ahead.y, 360, 1e-3f);
    // The z of a screen point is the distance ahead of the camera in metres, 11 - 1 = 10 here, and
    // not a depth between 0 and 1.
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    // The bottom-left corner at the near plane (where a gun spawns its bullet) and back.
    for (const Vec3 screen : {Vec3(0, 0, 0.3f), Vec3(1280, 720, 5), Vec3(100, 600, 50)}) {
        const Vec3 world = cam.screenToWorldPoint(screen);
        EXPECT_NEAR(glm::length(cam.worldToScreenPoint(world) - screen), 0, 1e-2f);
    }
    const Vec3 corner = cam.screenToWorldPoint({0, 0, 1});
    EXPECT_LT(corner.y, 2); // below
    EXPECT_GT(corner.z, 3); // and to the left (+Z is left when looking along +X)
    const ScreenRay ray = cam.screenPointToRay({640, 360});
    EXPECT_NEAR(glm::length(ray.direction - Vec3(1, 0, 0)), 0, 1e-5f);
}

// Each object left out fails for its own reason: Behind is at z = -30 with the camera at -10
// looking along +Z, Hidden is on layer 5 while a mask of 3 takes in layers 0 and 1 only, and Off
// is disabled. Near and Far count as see-through in two ways, by an alpha under 1 and by the
// transparent key.
TEST_F(RenderTest, QueueSortsSeeThroughMeshesAndHonoursMasksAndSwitches) {
    loadOk(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera", "cullingMask": 3}]},
      {"name": "Near", "transform": {"position": [0, 0, -5]}, "components": [{"type": "MeshRenderer", "materials": [{"color": [1, 1, 1, 0.5]}]}]},
      {"name": "Far", "transform": {"position": [0, 0, 20]}, "components": [{"type": "MeshRenderer", "materials": [{"transparent": true}]}]},
      {"name": "Solid", "components": [{"type": "MeshRenderer", "mesh": "Sphere"}]},
      {"name": "Behind", "transform": {"position": [0, 0, -30]}, "components": [{"type": "MeshRenderer"}]},
      {"name": "Hidden", "layer": 5, "components": [{"type": "MeshRenderer"}]},
      {"name": "Off", "components": [{"type": "MeshRenderer", "enabled": false}]},
      {"name": "Second", "components": [{"type": "Camera", "depth": -1, "enabled": false}]}]})");
    frame();
    const auto& q = render_->queue();
    ASSERT_EQ(q.passes.size(), 1u);
    const auto& pass = q.passes[0];
    ASSERT_EQ(pass.opaque.size(), 1u);
    EXPECT_EQ(pass.opaque[0].mesh, MeshShape::Sphere);
    ASSERT_EQ(pass.transparent.size(), 2u);
    // See-through meshes go farthest first, Far at 30 m and then Near at 5, so that the nearer one
    // is blended over what is behind it.
    EXPECT_GT(pass.transparent[0].distance, pass.transparent[1].distance);

    // Switching cameras: the second one (lower depth) draws first.
    world().find("Second")->getComponent<Camera>()->setEnabled(true);
    frame();
    ASSERT_EQ(render_->queue().passes.size(), 2u);
    EXPECT_EQ(render_->queue().passes[0].camera->gameObject().name(), "Second");
    // The main camera is the one with the tag, whatever the order in which the cameras draw.
    EXPECT_EQ(Camera::main()->gameObject().name(), "Cam");
}

// Four lights reach the shader: the sun, switched on last here, and then the
// lamps whose reach comes nearest the camera, nearest first; two lamps as
// near keep the order they were switched on in.
TEST_F(RenderTest, TheSunAndTheLampsNearestTheCameraAreTheLightsDrawn) {
    loadOk(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Far", "transform": {"position": [0, 0, 90]}, "components": [{"type": "Light", "lightType": "Point", "range": 5}]},
      {"name": "Near", "transform": {"position": [0, 0, 12]}, "components": [{"type": "Light", "lightType": "Spot", "range": 5}]},
      {"name": "Wide", "transform": {"position": [0, 0, 40]}, "components": [{"type": "Light", "lightType": "Point", "range": 38}]},
      {"name": "AlsoNear", "transform": {"position": [12, 0, 0]}, "components": [{"type": "Light", "lightType": "Point", "range": 5}]},
      {"name": "Middle", "transform": {"position": [0, 0, 30]}, "components": [{"type": "Light", "lightType": "Point", "range": 5}]},
      {"name": "Sun", "transform": {"rotation": [50, 0, 0]}, "components": [{"type": "Light", "lightType": "Directional"}]}]})");
    frame();
    const auto& q = render_->queue();
    ASSERT_EQ(q.lights.size(), RenderQueue::kMaxLights);
    // The sun comes last in the scene and must still take the first place, or the five lamps would
    // have filled the list before it.
    EXPECT_EQ(q.sunIndex, 0);
    EXPECT_EQ(q.lights[0].type, LightType::Directional);
    // Skips the sun's place and reads the queue anew at each call, so it can be used again after
    // the next frame.
    auto drawn = [&] {
        std::vector<Vec3> at;
        for (std::size_t i = 1; i < render_->queue().lights.size(); ++i) at.push_back(render_->queue().lights[i].position);
        return at;
    };
    // The wide lamp's reach takes in the camera; then the two 7 m short of it.
    EXPECT_EQ(drawn(), (std::vector<Vec3>{{0, 0, 40}, {0, 0, 12}, {12, 0, 0}}));

    // Other lamps take over as the camera moves.
    world().find("Cam")->transform().setPosition({0, 0, 88});
    frame();
    EXPECT_EQ(render_->queue().sunIndex, 0);
    // From z = 88 the gaps are 2 - 5 = -3 for Far, 48 - 38 = 10 for Wide and 58 - 5 = 53 for
    // Middle; Near follows at 71 and drops out.
    EXPECT_EQ(drawn(), (std::vector<Vec3>{{0, 0, 90}, {0, 0, 40}, {0, 0, 30}}));
}

TEST_F(RenderTest, MaterialsAreListedAndSwappedByName) {
    loadOk(R"({"objects": [
      {"name": "Flag", "components": [{"type": "MeshRenderer", "mesh": "Quad",
         "materials": [{"name": "Cloth", "color": [0.8, 0.1, 0.1]}, {"name": "Pole", "color": [0.3, 0.3, 0.3]}]}]},
      {"name": "Spare", "components": [{"type": "MeshRenderer", "materials": [{"name": "Burnt", "color": [0.1, 0.1, 0.1]}]}]}]})");
    MeshRenderer& r = *world().find("Flag")->getComponent<MeshRenderer>();
    EXPECT_EQ(r.materialNames(), (std::vector<std::string>{"Cloth", "Pole"}));
    // The name belongs to a material of another object, Spare, so the search goes beyond the
    // renderer's own list.
    EXPECT_TRUE(r.setMaterial(0, "Burnt"));
    EXPECT_EQ(r.material().name, "Burnt");
    EXPECT_FLOAT_EQ(r.material().color.x, 0.1f);
    // An unknown name is reported by the result and leaves the slot as it was.
    EXPECT_FALSE(r.setMaterial(0, "Gold"));
    EXPECT_EQ(r.material().name, "Burnt");

    std::string error;
    EXPECT_FALSE(load(R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer", "mesh": "Teapot"}]}]})", error));
    // The message is compared whole and lists the shapes, so a new shape or a new order of them
    // has to be written here too.
    EXPECT_EQ(error, "Test.scene.json: /objects/0/components/0/mesh: expected a mesh: Cube, Sphere, Capsule, Cylinder, Plane, Quad, Dome, Cone, Wedge or Rock");
    // An unknown key stops the load instead of being passed over, so a misspelt one cannot quietly
    // leave a default in place.
    EXPECT_FALSE(load(R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer", "materials": [{"colour": [1, 0, 0]}]}]}]})", error));
    EXPECT_EQ(error, "Test.scene.json: /objects/0/components/0/materials: [0]: unknown material key 'colour'");
}

TEST_F(RenderTest, EffectsGrowAndFadeInGameTimeThenEnd) {
    loadOk(R"({"objects": [{"name": "Flash", "components": [{"type": "ParticleEffect", "lifetime": 1,
        "startSize": 0, "endSize": 2, "startColor": [1, 1, 1, 1], "endColor": [1, 1, 1, 0], "destroyOnEnd": true}]}]})");
    // The reference is good only while the object lives; after the last advance the effect has
    // been destroyed and must not be touched.
    ParticleEffect& fx = *world().find("Flash")->getComponent<ParticleEffect>();
    advance(0.5);
    ASSERT_EQ(fx.puffs().size(), 1u);
    // Halfway through its life the effect is halfway between its start and end values: size 1
    // between 0 and 2, alpha 0.5 between 1 and 0.
    EXPECT_NEAR(fx.puffs()[0].size, 1.0f, 0.05f);
    EXPECT_NEAR(fx.puffs()[0].color.w, 0.5f, 0.05f);
    clock().timeScale = 0; // paused: the flash holds
    advance(1.0);
    // A full second passes on the real clock, which would have ended the effect at 1.5 s had its
    // age not followed game time.
    EXPECT_NEAR(fx.age(), 0.5f, 0.02f);
    clock().timeScale = 1;
    // 0.5 + 0.6 = 1.1 s is past the lifetime of 1, so destroyOnEnd takes the whole object away and
    // not just the component.
    advance(0.6);
    EXPECT_EQ(world().find("Flash"), nullptr);
}

TEST_F(RenderTest, APlaceSwitchedOnBringsItsOwnSkyAndFogAndKeepsThePlayersShadows) {
    render_->setShadowSwitch([] { return false; });
    loadOk(R"({"settings": {"render": {"fog": false, "skyTop": [0.1, 0.2, 0.3], "shadowDistance": 90}}, "objects": [
        {"name": "Dawn", "active": false, "components": [{"type": "SceneLook", "fog": true, "fogStart": 60,
            "fogEnd": 330, "skyTop": [0.32, 0.42, 0.62], "fogColor": [0.8, 0.7, 0.6]}]},
        {"name": "Night", "active": false, "components": [{"type": "SceneLook", "fog": true, "fogEnd": 200,
            "skyTop": [0.05, 0.08, 0.2]}]}]})");
    auto place = [this](const char* name) {
        return world().findFirst([name](GameObject& o) { return o.name() == name; });
    };
    frame();
    EXPECT_FALSE(render_->settings().fog) << "the scene's own look until a place is on";
    EXPECT_FLOAT_EQ(render_->settings().skyTop.x, 0.1f);
    place("Dawn")->setActive(true);
    frame();
    EXPECT_TRUE(render_->settings().fog);
    EXPECT_FLOAT_EQ(render_->settings().fogStart, 60.0f);
    EXPECT_FLOAT_EQ(render_->settings().fogEnd, 330.0f);
    EXPECT_FLOAT_EQ(render_->settings().fogColor.y, 0.7f);
    EXPECT_FLOAT_EQ(render_->settings().skyTop.z, 0.62f);
    EXPECT_FALSE(render_->settings().shadows) << "the player turned them off";
    EXPECT_FLOAT_EQ(render_->settings().shadowDistance, 90.0f) << "the scene's own";
    place("Night")->setActive(true);
    frame();
    EXPECT_FLOAT_EQ(render_->settings().skyTop.z, 0.2f) << "the last one switched on";
    // Dawn is still on with its fogStart of 60, but Night's missing field comes out as 30. Looks
    // do not stack: the last one replaces the others whole.
    EXPECT_FLOAT_EQ(render_->settings().fogStart, 30.0f) << "a field it leaves out has its default";
    EXPECT_FALSE(render_->settings().shadows);
}

} // namespace
} // namespace fl::test
