// Mission 4's first-person view drawn in a real window under a virtual X
// display (Xvfb, Mesa's software OpenGL), with the assault rifle in hand:
// looking level the sky is up top, the rifle bottom right and no part of
// the body in the way; looking 75 degrees down the chest in its brown wool
// fills the bottom of the screen, the body placed under the view. Skipped
// only when xvfb-run is missing.
#include "platform/render/Texture.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fl::test {
namespace {

bool sky(int r, int, int b) { return b > r + 40; }
bool wool(int r, int g, int b) { return r > 80 && r - g > 15 && g - b > 12; }
// Dark grey steel, a little warmed by mission 4's late-afternoon sun.
bool gunmetal(int r, int g, int b) { return r < 120 && std::abs(r - g) < 16 && std::abs(g - b) < 16; }

// Share of the pixels in a box (in 1280 x 720 screen units) that pass.
double share(const Texture& t, float x, float y, float w, float h, bool (*colour)(int, int, int)) {
    const float sx = static_cast<float>(t.width()) / 1280, sy = static_cast<float>(t.height()) / 720;
    const auto p = t.pixels();
    int n = 0, all = 0;
    for (int py = static_cast<int>(y * sy); py < static_cast<int>((y + h) * sy); ++py)
        for (int px = static_cast<int>(x * sx); px < static_cast<int>((x + w) * sx); ++px) {
            const std::size_t k = (static_cast<std::size_t>(py) * t.width() + px) * 4;
            n += colour(p[k], p[k + 1], p[k + 2]);
            ++all;
        }
    return all ? static_cast<double>(n) / all : 0.0;
}

TexturePtr shoot(const std::string& xvfb, const std::string& script, const std::string& name) {
    const std::string dir = tempDir();
    const std::string png = dir + "/" + name + ".png";
    const std::string log = dir + "/" + name + ".log";
    std::string output;
    const int status = runGameInWindow(xvfb, {"--scene", "GamePlay", "--pref", "unlockedLevels=4", "--script",
                                              std::string(FRONTLINE_TEST_DATA) + "/firstperson/" + script,
                                              "--screenshot", png, "--settings", dir + "/" + name + ".db"},
                                             log, output);
    EXPECT_EQ(status, 0) << output;
    std::string error;
    TexturePtr t = Texture::load(png, error);
    EXPECT_TRUE(t) << error << "\n" << output;
    return t;
}

TEST(FirstPersonScreens, TheBodyAndTheRifleArePlacedByThePitch) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    const TexturePtr level = shoot(xvfb, "look_level.json", "level");
    const TexturePtr down = shoot(xvfb, "look_down.json", "down");
    ASSERT_TRUE(level && down);
    // Below the HUD's top row, above the sky's warm band at the horizon.
    EXPECT_GT(share(*level, 420, 100, 440, 60, sky), 0.9) << "looking level, the sky";
    EXPECT_GT(share(*level, 790, 560, 100, 150, gunmetal), 0.3) << "the rifle, bottom right";
    EXPECT_LT(share(*level, 480, 640, 320, 70, wool), 0.05) << "no chest in the level view";
    EXPECT_LT(share(*down, 420, 100, 440, 60, sky), 0.05) << "looking down, no sky";
    EXPECT_GT(share(*down, 480, 640, 320, 70, wool), 0.6) << "the chest under the view";
}

} // namespace
} // namespace fl::test
