/*
 * Builds small scenes from JSON text and checks that an AudioSource in them plays, or that a bad
 * clip stops the build. Text goes through parseJson and SceneReader into detached roots, and the
 * world takes them over only when a test adopts them.
 */
#include "AudioFixture.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"

namespace fl::test {
namespace {

using SceneAudio = AudioFixture;

// Returns an empty string on success, otherwise the message of whichever step failed, parsing or
// building. On success the new objects are left in roots for the caller to adopt.
std::string build(World& world, SceneManager& scenes, const std::string& text, std::vector<std::unique_ptr<GameObject>>& roots) {
    Json doc;
    std::string error;
    if (!parseJson(text, doc, error)) return error;
    SceneReader reader(world, scenes.prefabs());
    return reader.buildScene(doc, "Audio.scene.json", roots, error) ? "" : error;
}

TEST_F(SceneAudio, SourcesComeFromSceneFilesAndPlayOnAwake) {
    std::vector<std::unique_ptr<GameObject>> roots;
    ASSERT_EQ(build(world(), engine().scenes(), R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "background", "volume": 0.15, "loop": true}]}]})", roots), "");
    world().adopt(std::move(roots));
    // No frame is run here, so playing on awake has to happen within adopt.
    auto* s = world().find("Music")->getComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(device_->voices().begin()->second.params.gain, 0.15f);
    EXPECT_EQ(ops(), std::vector<std::string>{"play"});
}

TEST_F(SceneAudio, AnUnknownSoundStopsTheSceneWithItsPlace) {
    std::vector<std::unique_ptr<GameObject>> roots;
    const std::string error = build(world(), engine().scenes(), R"({"objects": [{"name": "Gun", "components": [
        {"type": "AudioSource", "clip": "shoot"}]}]})", roots);
    EXPECT_NE(error.find("Audio.scene.json: /objects/0/components/0/clip:"), std::string::npos) << error;
    EXPECT_NE(error.find("shoot.wav: cannot read"), std::string::npos) << error;
}

} // namespace
} // namespace fl::test
