// The shipped main menu with a promoted-games service on this machine: the
// player opens MORE GAMES and sees the icons the service sent; offline the
// panel never opens and the store's list is offered instead.
#include "platform/scene/SceneReader.h"
#include "platform/services/LoopbackServer.h"
#include "platform/render/PngWriter.h"
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"
#include "support/ScriptActions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fl::test {
namespace {

const char* kAccept = "PanelCanvas/PrivacyPanel/Card/Accept";
const char* kMoreGames = "MenuCanvas/MoreGamesButton";
const char* kIcons = "CrossPromo/AdsPanel/Card/Icon";

Json dumpSlot(double at, int i) {
    return {{"at", at}, {"do", "dump"}, {"object", kIcons + std::to_string(i)}, {"component", "QuelIconAds"},
            {"fields", {"showingAd"}}};
}

std::string iconPng() {
    std::vector<std::uint8_t> rgba(64 * 64 * 4, 180);
    const std::string path = tempDir() + "/icon.png";
    std::string error;
    EXPECT_TRUE(writePng(path, 64, 64, rgba, error)) << error;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The shipped product settings with the service at `url`.
std::string configWith(const std::string& url) {
    Json config;
    std::string error;
    EXPECT_TRUE(SceneReader::readFile(std::string(FRONTLINE_SOURCE_DIR) + "/config/product.json", config, error));
    config["crossPromo"]["fetchURL"] = url;
    // A busy test machine may take longer than a frame's wait to answer.
    config["http"]["headlessWaitSeconds"] = 10;
    return writeTempFile("product.json", config.dump(2));
}

RunResult playMenu(const std::string& config, std::vector<std::string> extra = {}) {
    std::vector<Json> actions = {click(0.5, kAccept), click(3.0, kMoreGames)};
    for (int i = 0; i < 3; ++i) actions.push_back(dumpSlot(5.0, i));
    actions.push_back({{"at", 5.0}, {"do", "dump"}, {"component", "ServerIconAD"}, {"fields", {"waitTime"}}});
    actions.push_back(quit(5.1));
    extra.insert(extra.begin(), {"--scene", "MainMenu", "--config", config});
    return playScript(actions, extra);
}

bool showing(const RunResult& r, int slot) {
    for (const Json& d : r.records("dump"))
        if (d["target"].get<std::string>().find("Icon" + std::to_string(slot)) != std::string::npos)
            return d["values"]["showingAd"].get<bool>();
    ADD_FAILURE() << "no dump of icon " << slot;
    return false;
}

TEST(MenuIcons, MoreGamesShowsTheIconsTheServiceSent) {
    const std::string png = iconPng();
    std::string list;
    LoopbackServer server(
        [&](const ReceivedRequest& r) {
            if (r.path == "/icons") return LoopbackReply{200, list};
            return LoopbackReply{200, png};
        },
        10, 20.0);
    list = "[{\"id\":1,\"bundle_id\":\"com.frontline.commando\",\"active\":true,\"image_link\":\"" +
           server.url("/commando.png") + "\"},{\"id\":2,\"bundle_id\":\"com.frontline.tanks\",\"active\":true," +
           "\"image_link\":\"" + server.url("/tanks.png") + "\"}]";
    const RunResult r = playMenu(configWith(server.url("/icons")));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(showing(r, 0));
    EXPECT_TRUE(showing(r, 1));
    EXPECT_FALSE(showing(r, 2)) << "two games, two icons";
    EXPECT_TRUE(r.records("url").empty()) << "the panel opened instead of the store";
}

TEST(MenuIcons, OfflineNoIconShowsAndMoreGamesOpensTheStoreList) {
    const RunResult r = playMenu(configWith("http://127.0.0.1:9/icons"), {"--offline"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(showing(r, i));
    // Rests of 1 s and 2 s are over by 5 s; the third, of 3 s, is running.
    bool dumped = false;
    for (const Json& d : r.records("dump"))
        if (d["values"].contains("waitTime")) {
            dumped = true;
            EXPECT_EQ(d["values"]["waitTime"], 3);
        }
    EXPECT_TRUE(dumped);
    const auto urls = r.records("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_NE(urls[0]["url"].get<std::string>().find("search"), std::string::npos) << urls[0].dump();
}

} // namespace
} // namespace fl::test
