// The gameplay screen's first awakes look up objects listed after them in
// the scene file.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using fl::Json;

// The mission controller, first in the file, turns the music down as it
// wakes; the music object comes later in the same scene.
TEST(SceneWake, TheGameplayMusicStartsTurnedDown) {
    const Json script = {{"actions",
                          {{{"at", 0.1}, {"do", "dump"}, {"object", "Music"}, {"component", "AudioSource"}, {"fields", {"volume"}}},
                           {{"at", 0.1}, {"do", "quit"}}}}};
    const fl::test::RunResult r =
        fl::test::runFrontline({"--scene", "GamePlay", "--script", fl::test::writeTempFile("script.json", script.dump())});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto dumps = r.records("dump");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NEAR(dumps[0]["values"]["volume"].get<double>(), 0.15, 1e-6);
}

} // namespace
} // namespace game
