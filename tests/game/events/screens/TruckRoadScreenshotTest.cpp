// The truck on its road drawn in a real window under a virtual X display
// (Xvfb, Mesa's software OpenGL): its headlamps, the checkpoint siren's
// first lamp and the first direction arrow glow where the scene puts them,
// so a vehicle or blinker whose lamps draw nothing is caught. Skipped only
// when xvfb-run is missing.
#include "platform/render/Texture.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

// A box of the 1280 x 720 picture (origin top left) and the colour that
// enough of its pixels must have.
struct Glow {
    const char* what;
    int x, y, w, h;
    bool (*colour)(int r, int g, int b);
    int atLeast;
};

bool headlamp(int r, int g, int b) { return r > 220 && g > 200 && b > 120 && b < 220; }
bool sirenBlue(int r, int g, int b) { return b > 200 && r < 90 && g < 150; }
bool amber(int r, int g, int b) { return r > 200 && g > 120 && g < 220 && b < 80; }

TEST(TruckRoadScreen, TheTruckShowsItsHeadlampsBesideTheSirenAndArrowsUnderXvfb) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    const std::string dir = tempDir();
    const std::string png = dir + "/truck.png";
    const std::string log = dir + "/run.log";
    std::string output;
    const int status = runGameInWindow(xvfb, {"--scenes", std::string(FRONTLINE_TEST_DATA) + "/events/scenes",
                                              "--scene", "TruckRoad", "--seconds", "1.2", "--screenshot", png,
                                              "--settings", dir + "/settings.db"}, log, output);
    ASSERT_EQ(status, 0) << output;
    std::string error;
    TexturePtr t = Texture::load(png, error);
    ASSERT_TRUE(t) << error << "\n" << output;
    ASSERT_EQ(t->width(), 1280);
    ASSERT_EQ(t->height(), 720);
    const auto p = t->pixels();
    for (const Glow& g : {Glow{"the truck's headlamps", 600, 300, 220, 100, headlamp, 100},
                          Glow{"the siren's first lamp", 1000, 170, 150, 90, sirenBlue, 120},
                          Glow{"the first arrow", 350, 420, 230, 120, amber, 400}}) {
        int n = 0;
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x) {
                const std::size_t k = (static_cast<std::size_t>(y) * 1280 + x) * 4;
                n += g.colour(p[k], p[k + 1], p[k + 2]);
            }
        EXPECT_GE(n, g.atLeast) << g.what;
    }
}

} // namespace
} // namespace fl::test
