// The game binary in a real window under a virtual X display (Xvfb, Mesa's
// software OpenGL): a scene with a coloured cube, a text and an image is
// drawn, --screenshot writes the last frame, and the pixels are checked
// where the scene puts each thing. Skipped only when xvfb-run is missing.
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fl::test {
namespace {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(TexturePtr t) : t_(std::move(t)) {}
    int width() const { return t_->width(); }
    int height() const { return t_->height(); }
    Rgb at(int x, int y) const {
        const auto p = t_->pixels();
        const std::size_t i = (static_cast<std::size_t>(y) * t_->width() + x) * 4;
        return {p[i], p[i + 1], p[i + 2]};
    }
    // Pixels in the box (left, top, width, height) matching `test`.
    template <class F> int count(int x0, int y0, int w, int h, F test) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (test(at(x, y))) ++n;
        return n;
    }

private:
    TexturePtr t_;
};

bool near(const Rgb& c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

TEST(Screenshot, CubeTextAndImageAppearWhereTheSceneSaysUnderXvfb) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    const std::string dir = tempDir();
    const std::string png = dir + "/shot.png";
    const std::string log = dir + "/run.log";
    std::filesystem::remove(png);
    std::string output;
    const int status = runGameInWindow(xvfb, {"--scenes",
                                              std::string(FRONTLINE_SOURCE_DIR) + "/tests/platform/render/data/scenes",
                                              "--scene", "Shot", "--seconds", "0.5", "--screenshot", png,
                                              "--settings", dir + "/settings.db"}, log, output);
    ASSERT_EQ(status, 0) << output;
    std::string error;
    TexturePtr t = Texture::load(png, error);
    ASSERT_TRUE(t) << error << "\n" << output;
    const Picture pic(t);
    ASSERT_GT(pic.width(), 100);
    ASSERT_GT(pic.height(), 100);
    const int w = pic.width(), h = pic.height();
    // Canvas units to pixels for whatever size the window got.
    const float s = Canvas::scaleFor({static_cast<float>(w), static_cast<float>(h)}, {1280, 720}, 0.5f);
    auto px = [&](float units) { return static_cast<int>(units * s); };

    // The unlit red cube fills the middle of the view; the background
    // (0.1, 0.1, 0.3) is left in the corner.
    EXPECT_TRUE(near(pic.at(w / 2, h / 2), 255, 0, 0)) << pic.at(w / 2, h / 2).r;
    EXPECT_TRUE(near(pic.at(w - 5, h / 2), 26, 26, 77));
    EXPECT_TRUE(near(pic.at(w / 2, 5), 26, 26, 77));
    // The green image: 200 x 100 units, 20 units in from the top-left corner.
    EXPECT_TRUE(near(pic.at(px(120), px(70)), 0, 255, 0));
    EXPECT_TRUE(near(pic.at(px(10), px(70)), 26, 26, 77));
    EXPECT_TRUE(near(pic.at(px(230), px(70)), 26, 26, 77));
    // The white caption in its 700 x 80 strip 20 units above the bottom-left corner:
    // plenty of white pixels inside, none just above it.
    const int stripTop = h - px(100), stripHeight = px(80);
    const int white = pic.count(px(20), stripTop, px(700), stripHeight, [](const Rgb& c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    EXPECT_GT(white, 1500);
    EXPECT_EQ(pic.count(px(20), stripTop - px(60), px(700), px(50), [](const Rgb& c) { return c.r > 200; }), 0);
}

} // namespace
} // namespace fl::test

namespace fl::test {
namespace {

// The showcase outpost drawn in a window, with the stored shadow setting
// as given (-1: none stored); null (with the run's output in `output`)
// when it fails.
TexturePtr showcase(const std::string& xvfb, const std::string& dir, int shadows, std::string& output) {
    const std::string png = dir + "/showcase" + std::to_string(shadows) + ".png";
    const std::string log = dir + "/showcase.log";
    std::filesystem::remove(png);
    std::vector<std::string> args = {"--scene", "Showcase", "--seconds", "0.5", "--screenshot", png, "--settings",
                                     dir + "/settings" + std::to_string(shadows) + ".db"};
    if (shadows >= 0) args.insert(args.end(), {"--pref", "shadows=" + std::to_string(shadows)});
    if (runGameInWindow(xvfb, args, log, output) != 0) return nullptr;
    std::string error;
    TexturePtr t = Texture::load(png, error);
    if (!t) output += error;
    return t;
}

TEST(Screenshot, ShowcaseIsAPlaceAndItsShadowsShowUnderXvfb) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    const std::string dir = tempDir();
    std::string output;
    TexturePtr lit = showcase(xvfb, dir, 1, output);
    ASSERT_TRUE(lit) << output;
    TexturePtr flat = showcase(xvfb, dir, 0, output);
    ASSERT_TRUE(flat) << output;
    const Picture on(lit), off(flat);
    ASSERT_EQ(on.width(), off.width());
    ASSERT_EQ(on.height(), off.height());
    const int w = on.width(), h = on.height();

    // Sky above, ground below: bluer at the top, greener at the bottom.
    const Rgb top = on.at(w / 2, h / 20), bottom = on.at(w / 2, h - h / 20);
    EXPECT_GT(top.b, top.g) << top.r << "," << top.g << "," << top.b;
    EXPECT_GT(bottom.g, bottom.b) << bottom.r << "," << bottom.g << "," << bottom.b;
    // A place, not a test scene: many colours across the frame.
    std::vector<bool> seen(32 * 32 * 32, false);
    int colours = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            const Rgb c = on.at(x, y);
            const std::size_t key = static_cast<std::size_t>((c.r >> 3) * 1024 + (c.g >> 3) * 32 + (c.b >> 3));
            if (!seen[key]) { seen[key] = true; ++colours; }
        }
    EXPECT_GT(colours, 400);
    // The sun's shadows: a clear share of the frame differs, and the
    // differing pixels are darker with shadows on.
    int differing = 0, darker = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb a = on.at(x, y), b = off.at(x, y);
            const int d = (a.r + a.g + a.b) - (b.r + b.g + b.b);
            if (std::abs(d) > 24) {
                ++differing;
                if (d < 0) ++darker;
            }
        }
    EXPECT_GT(differing, w * h / 50) << "shadows change at least 2% of the frame";
    EXPECT_GT(darker, differing * 9 / 10);

    // Xvfb draws with Mesa's software renderer: with no stored choice the
    // shadows are off there, as with the switch at 0.
    TexturePtr unset = showcase(xvfb, dir, -1, output);
    ASSERT_TRUE(unset) << output;
    const Picture byDefault(unset);
    int unlike = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb a = byDefault.at(x, y), b = off.at(x, y);
            unlike += std::abs((a.r + a.g + a.b) - (b.r + b.g + b.b)) > 24;
        }
    EXPECT_LT(unlike, w * h / 500) << "the software renderer's default is no shadows";
}

} // namespace
} // namespace fl::test
