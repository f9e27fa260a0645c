// The shipped main menu asks a promoted-games service for its list as soon
// as it opens. With a service that takes the connection and never answers,
// and a request timeout of 30 s, neither a headless run nor a window may
// last anywhere near that long: the run's length is the game's, not the
// network's.
#include "platform/scene/SceneReader.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/SilentServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace app {
namespace {

using fl::test::findOnPath;

using Clock = std::chrono::steady_clock;
constexpr double kTimeout = 30;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The shipped product settings with the promoted-games list at `url` and
// every request allowed the whole timeout.
std::string configWith(const std::string& url) {
    fl::Json config;
    std::string error;
    EXPECT_TRUE(fl::SceneReader::readFile(std::string(FRONTLINE_SOURCE_DIR) + "/config/product.json", config, error))
        << error;
    config["crossPromo"]["fetchURL"] = url;
    config["crossPromo"]["timeoutSeconds"] = kTimeout;
    config["http"]["timeoutSeconds"] = kTimeout;
    return fl::test::writeTempFile("product.json", config.dump(2));
}

TEST(NetworkRun, AHeadlessRunDoesNotWaitOutASilentService) {
    fl::test::SilentServer server;
    const auto start = Clock::now();
    const auto r = fl::test::runFrontline({"--scene", "MainMenu", "--seconds", "1", "--config",
                                           configWith(server.url("/icons"))});
    const double took = secondsSince(start);
    EXPECT_EQ(r.status, 0) << r.err;
    // A due reply holds a headless frame at most 2 s, then the request is
    // given up; the rest is the game starting and running its second.
    EXPECT_LT(took, kTimeout / 3) << "the run waited for the network";
}

TEST(NetworkRun, AWindowClosesWithoutWaitingForASilentService) {
    const std::string xvfb = findOnPath("xvfb-run");
    if (xvfb.empty()) GTEST_SKIP() << "xvfb-run is not installed (tools/install-deps.sh installs it)";
    fl::test::SilentServer server;
    const std::string dir = fl::test::tempDir();
    const std::string log = dir + "/window.log";
    const auto start = Clock::now();
    std::string output;
    const int status = fl::test::runGameInWindow(xvfb, {"--scene", "MainMenu", "--seconds", "1", "--config",
                                                        configWith(server.url("/icons")), "--settings",
                                                        dir + "/window-settings.db"}, log, output);
    const double took = secondsSince(start);
    EXPECT_EQ(status, 0) << output;
    // The request is still in flight when the second is over; quitting
    // cancels it instead of waiting for its timeout.
    EXPECT_LT(took, kTimeout / 3) << "closing the window waited for the network\n" << output;
}

} // namespace
} // namespace app
