// The zoomed scope in a real window under a virtual X display (Xvfb,
// Mesa's software OpenGL): the player takes the sniper rifle on the rifle
// range, faces the sentry 60 m away, zooms in two levels and holds his breath, and the
// last frame must show the dark surround, the bright lens, the reticle's
// hairs and the sentry under its centre. Skipped only when xvfb-run is
// missing.
#include "platform/core/Json.h"
#include "platform/render/Texture.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game {
namespace {

using fl::test::findOnPath;
using fl::test::runGameInWindow;

struct Rgb {
    int r, g, b;
    int brightest() const { return std::max({r, g, b}); }
    int spread() const { return brightest() - std::min({r, g, b}); }
};

TEST(ScopeScreenshot, TheZoomedScopeShowsItsReticleOverTheSentry) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    using fl::Json;
    // A window's frames come in real time, and a loaded machine may draw
    // few of them: every step is a call or a setting that holds however the
    // actions fall into frames, on the game clock, which counts at most a
    // third of a second a frame. On the real clock a slow first frame ran
    // the gun switch and the zoom in one frame, and the rifle's start, a
    // frame later, put the scope away again.
    auto call = [](double at, const char* op, Json args) {
        return Json{{"at", at}, {"clock", "game"}, {"do", "call"}, {"object", "Player"}, {"component", "GunHanddle"}, {"op", op}, {"args", args}};
    };
    const Json script = {{"actions", {
        call(0.3, "SwitchGun", {2}),
        {{"at", 0.6}, {"clock", "game"}, {"do", "set"}, {"object", "Player"}, {"component", "LookMoveController"}, {"field", "yaw"}, {"value", 90}},
        call(1.0, "Zoom", Json::array()), call(1.2, "ZoomAdjust", {1}),
        {{"at", 1.2}, {"clock", "game"}, {"do", "key"}, {"key", "LeftShift"}, {"state", "down"}},
        {{"at", 2.6}, {"clock", "game"}, {"do", "quit"}}}}};
    const std::string dir = fl::test::tempDir();
    const std::string scriptPath = fl::test::writeTempFile("scope.json", script.dump());
    const std::string png = dir + "/scope.png";
    const std::string log = dir + "/run.log";
    std::filesystem::remove(png);
    std::string output;
    const int status = runGameInWindow(xvfb, {"--scenes",
                                              std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/weapons/scenes",
                                              "--scene", "RifleRange", "--script", scriptPath, "--screenshot", png,
                                              "--settings", dir + "/settings.db"}, log, output);
    ASSERT_EQ(status, 0) << output;
    std::string error;
    fl::TexturePtr t = fl::Texture::load(png, error);
    ASSERT_TRUE(t) << error << "\n" << output;
    const int w = t->width(), h = t->height();
    ASSERT_GT(w, h) << "a landscape window";
    auto at = [&](int x, int y) {
        const auto p = t->pixels();
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return Rgb{p[i], p[i + 1], p[i + 2]};
    };
    const int cx = w / 2, cy = h / 2;
    // Dark beside the lens, dark in the lens's corners, bright sky inside it.
    EXPECT_LT(at((w - h) / 4, h / 3).brightest(), 12);
    EXPECT_LT(at(cx - h / 2 + 4, 6).brightest(), 12);
    EXPECT_GT(at(cx - h / 5, h / 4).brightest(), 140) << "the lens";
    // The fine vertical hair above the centre and the heavy post at the left rim.
    EXPECT_LT(at(cx, h / 4).brightest(), 40);
    EXPECT_GT(at(cx + 6, h / 4).brightest(), 140);
    EXPECT_LT(at(cx - h / 2 + h / 12, cy).brightest(), 40);
    // The sentry under the reticle: grey, unsaturated pixels of his uniform
    // round the centre, where sky and grass would be strongly coloured.
    int figure = 0;
    for (int y = cy - h / 40; y < cy + h / 6; ++y)
        for (int x = cx - h / 30; x < cx + h / 30; ++x)
            if (const Rgb c = at(x, y); c.brightest() > 25 && c.brightest() < 140 && c.spread() < 25) ++figure;
    EXPECT_GT(figure, 300) << "the sentry lies under the centre of the reticle";
}

} // namespace
} // namespace game
