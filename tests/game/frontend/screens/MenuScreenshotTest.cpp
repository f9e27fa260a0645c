// The three menu scenes drawn in a real window under a virtual X display
// (Xvfb, Mesa's software OpenGL): each screen's title and its main control
// show where the scene puts them, so a menu that draws nothing, or draws
// its panels over the wrong screen, is caught. Skipped only when xvfb-run
// is missing.
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fl::test {
namespace {

// A box in canvas units (1280 x 720, origin top left) and the colour test
// that enough of its pixels must pass.
struct Expect {
    const char* what;
    float x, y, w, h;
    bool (*colour)(int r, int g, int b);
    int atLeast;
};

bool gold(int r, int g, int b) { return r > 200 && g > 160 && b < 130; }
bool white(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
bool khaki(int r, int g, int b) { return std::abs(r - 92) < 20 && std::abs(g - 102) < 20 && std::abs(b - 61) < 20; }
bool maroon(int r, int g, int b) { return r > 50 && r < 140 && g < 30 && b < 30; }

struct Screen {
    const char* scene;
    std::vector<std::string> prefs;
    std::vector<Expect> expect;
};

TEST(MenuScreens, EachScreenShowsItsTitleAndControlsUnderXvfb) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    const std::vector<Screen> screens = {
        {"MainMenu", {"--pref", "privacy=1"},
         {{"the title", 80, 60, 480, 100, gold, 4000}, {"NEW GAME", 90, 257, 360, 66, khaki, 15000}}},
        {"MainMenu", {},
         {{"the privacy panel's title", 480, 190, 320, 60, gold, 1500}, {"ACCEPT", 395, 462, 230, 68, white, 300}}},
        {"LevelSelection", {"--pref", "unlockedLevels=2"},
         {{"the title", 440, 20, 400, 70, gold, 3000}, {"mission 2's number", 470, 200, 60, 80, gold, 300}}},
        {"VehicleSelection", {},
         {{"the title", 360, 70, 560, 60, gold, 3000}, {"the saloon", 450, 250, 400, 150, maroon, 8000},
          {"its name", 480, 520, 320, 70, gold, 1500}}},
    };
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Screen& s = screens[i];
        SCOPED_TRACE(std::string(s.scene) + " #" + std::to_string(i));
        const std::string dir = tempDir();
        const std::string png = dir + "/screen" + std::to_string(i) + ".png";
        const std::string log = dir + "/run" + std::to_string(i) + ".log";
        std::filesystem::remove(png);
        std::vector<std::string> args = {"--scene", s.scene, "--seconds", "0.5", "--screenshot", png, "--settings",
                                         dir + "/settings" + std::to_string(i) + ".db"};
        args.insert(args.end(), s.prefs.begin(), s.prefs.end());
        std::string output;
        const int status = runGameInWindow(xvfb, args, log, output);
        ASSERT_EQ(status, 0) << output;
        std::string error;
        TexturePtr t = Texture::load(png, error);
        ASSERT_TRUE(t) << error << "\n" << output;
        const int w = t->width(), h = t->height();
        const float scale = Canvas::scaleFor({static_cast<float>(w), static_cast<float>(h)}, {1280, 720}, 0.5f);
        // The canvas is centred when the window's shape differs from 16:9.
        const float offsetX = (static_cast<float>(w) - 1280 * scale) / 2;
        const float offsetY = (static_cast<float>(h) - 720 * scale) / 2;
        const auto p = t->pixels();
        for (const Expect& e : s.expect) {
            int n = 0;
            const int x0 = static_cast<int>(offsetX + e.x * scale), y0 = static_cast<int>(offsetY + e.y * scale);
            const int x1 = static_cast<int>(offsetX + (e.x + e.w) * scale);
            const int y1 = static_cast<int>(offsetY + (e.y + e.h) * scale);
            for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
                for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                    const std::size_t k = (static_cast<std::size_t>(y) * w + x) * 4;
                    n += e.colour(p[k], p[k + 1], p[k + 2]);
                }
            EXPECT_GE(n, static_cast<int>(e.atLeast * scale * scale)) << e.what;
        }
    }
}

} // namespace
} // namespace fl::test
