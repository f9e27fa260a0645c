// The promoted-games list and its icons, served by a loopback server.
#include "../GameFixture.h"

#include "game/crosspromo/IconReply.h"
#include "game/crosspromo/QuelIconAds.h"
#include "game/crosspromo/ServerIconAD.h"
#include "platform/render/PngWriter.h"
#include "platform/services/LoopbackServer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace fl::test {
namespace {

using game::IconAd;
using game::QuelIconAds;
using game::ServerIconAD;

// The picture's address goes in image_link, the key the icon requests follow; image_url and
// hit_link hold filler, so a fetcher reading either of them would find no icon.
std::string entryJson(int id, const std::string& bundle, bool active, const std::string& image) {
    return Json{{"id", id}, {"bundle_id", bundle}, {"image_url", "unused"}, {"active", active},
                {"image_link", image}, {"hit_link", "unused"}}
        .dump();
}

// A small PNG of one colour, as the service would serve an icon.
std::string pngBytes(int side) {
    // Four bytes a pixel, the alpha among them: a side of 8 gives 8 * 8 * 4 = 256 bytes, all 200.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side * 4), 200);
    const std::string path = tempDir() + "/icon.png";
    std::string error;
    // An ASSERT macro needs a function returning void, so a failed write is only recorded here and
    // the function goes on to read the file.
    EXPECT_TRUE(writePng(path, side, side, rgba, error)) << error;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(IconReply, ReadsEveryWellFormedListAndRefusesTheRest) {
    struct Case {
        const char* reply;
        // Zero is a real result, an empty list that was accepted, so refusal needs a value of its
        // own.
        int entries; // -1: refused
    };
    const Case cases[] = {
        {"[]", 0},
        {" [ {\"id\": 1, \"active\": true} ,\n {\"id\": 2} ] ", 2},
        {"[{\"id\": 3, \"bundle_id\": \"com.odd}name\", \"active\": true}]", 1}, // "}" inside a text
        {"[{\"id\": 4, \"extra\": {\"nested\": [1, 2]}}]", 1},                  // unknown keys ignored
        {"[{\"id\": 5, \"active\": \"yes\"}]", 1},                              // wrong type: left unset
        {"[{\"id\": 6}", -1},
        {"{\"id\": 7}", -1},
        {"[{\"id\": 8}, 9]", -1},
        {"not json", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        std::string why;
        const auto ads = game::parseIconReply(c.reply, why);
        if (c.entries < 0) {
            // A refusal has two halves: no list comes back, and the reason is written to the text
            // passed in.
            EXPECT_FALSE(ads) << c.reply;
            EXPECT_FALSE(why.empty()) << c.reply;
        } else {
            // Stops the test here on a refusal, since the next line reads through the result.
            ASSERT_TRUE(ads) << c.reply << ": " << why;
            EXPECT_EQ(static_cast<int>(ads->size()), c.entries) << c.reply;
        }
    }
    std::string why;
    // Both oddities in one entry: the brace inside the text must not end the entry early, and the
    // wrongly typed active must stay false without costing the entry its bundle_id.
    const auto odd = game::parseIconReply("[{\"id\": 3, \"bundle_id\": \"com.odd}name\", \"active\": \"yes\"}]", why);
    ASSERT_TRUE(odd);
    EXPECT_EQ((*odd)[0].bundle_id, "com.odd}name");
    EXPECT_FALSE((*odd)[0].active);
    EXPECT_EQ((*odd)[0].image_link, "");
}

// The three entries to drop stand side by side, at 1 to 3, so a removal that skipped the neighbour
// of a dropped entry would leave one behind. com.me is active and goes only because it is the
// game's own id; the two survivors keep their order.
TEST(IconReply, DropsInactiveEntriesAndTheGameItself) {
    std::vector<IconAd> ads(5);
    const char* bundles[] = {"com.a", "com.me", "com.b", "com.c", "com.d"};
    const bool active[] = {true, true, false, false, true};
    for (int i = 0; i < 5; ++i) {
        ads[i].bundle_id = bundles[i];
        ads[i].active = active[i];
    }
    game::dropUnshownIcons(ads, "com.me");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0].bundle_id, "com.a");
    EXPECT_EQ(ads[1].bundle_id, "com.d");
}

class CrossPromoTest : public GameFixture {
protected:
    // Small limits that the retry test runs into on purpose: its reply delayed by 1.5 s outlasts
    // the 1 s timeout, and its body of 5002 bytes exceeds 4096.
    void adjustConfig(Json& config) override {
        config["crossPromo"]["timeoutSeconds"] = 1;
        config["crossPromo"]["maxReplyBytes"] = 4096;
    }

    void SetUp() override {
        GameFixture::SetUp();
        // Store pages are checked through the trace: each record of kind "url" is one opened
        // address, kept in the order of opening.
        engine().trace().setObserver([this](const Json& r) {
            if (r["kind"] == "url") urls.push_back(r["url"].get<std::string>());
        });
    }

    // Serves `routes` by path (the list at "/icons"); unknown paths get 404.
    // Routes may change while it runs (addresses need the server's port).
    void serve(std::map<std::string, LoopbackReply> initial, std::size_t maxRequests = 20) {
        setRoutes(std::move(initial));
        server = std::make_unique<LoopbackServer>(
            [this](const ReceivedRequest& r) {
                // The handler answers while the test goes on, so this lock covers both the list of
                // paths and the routes, which setRoutes and requested also touch.
                std::lock_guard lock(mutex);
                // Noted before the lookup, so requests answered with 404 count as well.
                paths.push_back(r.path);
                const auto it = routes.find(r.path);
                return it == routes.end() ? LoopbackReply{404, "missing"} : it->second;
            },
            maxRequests, 20.0);
    }
    void setRoutes(std::map<std::string, LoopbackReply> r) {
        std::lock_guard lock(mutex);
        routes = std::move(r);
    }
    // Returns a copy made under the lock, so a test can sort or compare it while further requests
    // arrive.
    std::vector<std::string> requested() {
        std::lock_guard lock(mutex);
        return paths;
    }
    // Valid only once a server has been started, because the port in the address is the server's.
    std::string url(const std::string& path) const { return server->url(path); }

    // The more-games panel with `slots` icon slots and its button, and the
    // fetcher pointed at `listUrl`, built before it wakes.
    ServerIconAD& spawnFetcher(const std::string& listUrl, int slots = 3) {
        GameObject& holder = world().create("CrossPromo");
        // Switched off first, so that the address, panel, button and slots below are all in place
        // when the fetcher wakes at setActive(true).
        holder.setActive(false);
        auto& fetcher = holder.addComponent<ServerIconAD>();
        fetcher.fetchURL = listUrl;
        GameObject& panel = world().create("AdsPanel", &holder.transform());
        GameObject& more = world().create("MoreGames", &holder.transform());
        fetcher.AdsPanel = &panel;
        fetcher.moreGamesButton = &more;
        for (int i = 0; i < slots; ++i) {
            GameObject& slot = world().create("Icon" + std::to_string(i), &panel.transform());
            slot.addComponent<Image>();
            slot.addComponent<Button>();
            // Slot i starts out showing entry i of the list; a test may point it elsewhere before
            // running any frames.
            slot.addComponent<QuelIconAds>().indexOfAd = i;
            fetcher.iconsPlacements.emplace_back(&slot);
        }
        holder.setActive(true);
        return fetcher;
    }
    QuelIconAds& slot(ServerIconAD& f, int i) { return *f.iconsPlacements[i]->getComponent<QuelIconAds>(); }
    // A slot counts as shown only if its object is active along with all its parents, its image is
    // enabled and the slot itself says it shows an ad.
    bool shown(ServerIconAD& f, int i) {
        GameObject& o = *f.iconsPlacements[i];
        return o.activeInHierarchy() && o.getComponent<Image>()->enabled() && slot(f, i).showingAd;
    }

    std::unique_ptr<LoopbackServer> server;
    std::mutex mutex;
    std::map<std::string, LoopbackReply> routes;
    std::vector<std::string> paths;
    std::vector<std::string> urls;
};

TEST_F(CrossPromoTest, ShowsTheIconsOfActiveGamesAndOpensTheirStorePages) {
    const std::string png = pngBytes(8);
    serve({});
    // Four entries go in and two come out: the second is the game itself and the third is
    // inactive, so the fourth becomes fetchedAds[1] and belongs to slot 1.
    const std::string list = "[" + entryJson(1, "com.frontline.commando", true, url("/a.png")) + ",\n" +
                             entryJson(2, "com.frontline.sniper", true, url("/a.png")) + ",\n" + // the game itself
                             entryJson(3, "com.idle", false, url("/a.png")) + ",\n" +
                             entryJson(4, "com.frontline.tanks&id=x y", true, url("/b.png")) + "]";
    // The second icon arrives with status 200 but cannot be decoded, which tests the decoding
    // failure apart from a failed request.
    setRoutes({{"/icons", {200, list}}, {"/a.png", {200, png}}, {"/b.png", {200, "not an image"}}});

    ServerIconAD& fetcher = spawnFetcher(url("/icons"), 3);
    for (auto& s : fetcher.iconsPlacements) EXPECT_FALSE(s->activeSelf()) << "slots wait hidden";
    advance(3.0);

    ASSERT_TRUE(fetcher.adsFetched);
    ASSERT_EQ(fetcher.fetchedAds.size(), 2u);
    EXPECT_EQ(fetcher.fetchedAds[0].bundle_id, "com.frontline.commando");
    EXPECT_TRUE(fetcher.fetchedAds[0].ready);
    EXPECT_EQ(fetcher.fetchedAds[0].spriteRunTime.size(), Vec2(8, 8));
    EXPECT_FALSE(fetcher.fetchedAds[1].ready) << "a broken image leaves its entry not ready";
    EXPECT_TRUE(shown(fetcher, 0));
    EXPECT_FALSE(shown(fetcher, 1)) << "its icon never arrived";
    EXPECT_FALSE(fetcher.iconsPlacements[2]->activeSelf()) << "more slots than entries";
    EXPECT_EQ(fetcher.attachedObjects.size(), 1u);

    std::string error;
    // Goes through the button, so the link from button to slot is tested too; the next line calls
    // the slot directly.
    ASSERT_TRUE(fetcher.iconsPlacements[0]->getComponent<Button>()->click(error)) << error;
    slot(fetcher, 1).onclick(); // not shown: nothing opens
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], "market://details?id=com.frontline.commando");
    // The id is escaped, "&" to %26, "=" to %3D and the space to %20, so it stays one value and
    // cannot add a second id parameter to the address.
    EXPECT_EQ(fetcher.fetchedAds[1].storeAddress(), "market://details?id=com.frontline.tanks%26id%3Dx%20y");
}

TEST_F(CrossPromoTest, ALongListCostsOneIconPerSlot) {
    const std::string png = pngBytes(8);
    // The request limit is far above what is expected, so fetching too many icons would show up in
    // the list of paths and not be cut short by the server.
    serve({}, 1000);
    // This local map hides the fixture's member of the same name; the server sees it only when
    // setRoutes moves it in under the lock.
    std::map<std::string, LoopbackReply> routes;
    std::string list = "[";
    const int games = 3 * static_cast<int>(ServerIconAD::kMostListedGames);
    for (int i = 0; i < games; ++i) {
        const std::string path = "/i" + std::to_string(i) + ".png";
        list += (i ? "," : "") + entryJson(i, "com.other" + std::to_string(i), true, url(path));
        routes[path] = {200, png};
    }
    routes["/icons"] = {200, list + "]"};
    setRoutes(std::move(routes));
    Json config = engine().config();
    // Raised from 4096 to 1048576 bytes, so that the cap on the number of games is what limits
    // this list, not the cap on its size.
    config["crossPromo"]["maxReplyBytes"] = 1 << 20;
    engine().setConfig(config);

    ServerIconAD& fetcher = spawnFetcher(url("/icons"), 3);
    // Set after the fetcher woke but before any frame ran; the requests below include /i7.png and
    // not /i2.png, so the index is read after this point.
    slot(fetcher, 2).indexOfAd = 7; // a slot may show any entry of the list
    advance(3.0);

    ASSERT_TRUE(fetcher.adsFetched);
    EXPECT_EQ(fetcher.fetchedAds.size(), ServerIconAD::kMostListedGames) << "the list is capped";
    auto asked = requested();
    // Icons may be asked for in any order, so the paths are sorted; digits sort before letters,
    // which puts "/icons" last. Comparing the whole list also shows that no address was asked for
    // twice.
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"/i0.png", "/i1.png", "/i7.png", "/icons"}));
    for (std::size_t i = 0; i < fetcher.fetchedAds.size(); ++i) {
        const bool wanted = i == 0 || i == 1 || i == 7;
        EXPECT_EQ(fetcher.fetchedAds[i].myTexture != nullptr, wanted) << "entry " << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown(fetcher, i)) << i;
}

TEST_F(CrossPromoTest, FailedRequestsAreRetriedAfterAGrowingRest) {
    // 500, then a reply too large for the cap, then a timeout, then success.
    std::vector<LoopbackReply> replies = {{500, "busy"}, {200, std::string(5000, ' ') + "[]"},
                                          {200, "[]", 1.5}, {200, "[]"}};
    // Built directly, not with serve(), because the answer depends on how many requests came
    // before and not on the path.
    server = std::make_unique<LoopbackServer>(
        [this, replies, next = std::size_t{0}](const ReceivedRequest& r) mutable {
            std::lock_guard lock(mutex);
            paths.push_back(r.path);
            // The index stops at the last reply, so a request after the fourth would get the empty
            // list again.
            return replies[std::min(next++, replies.size() - 1)];
        },
        10, 20.0);
    ServerIconAD& fetcher = spawnFetcher(url("/icons"));
    advance(0.5);
    EXPECT_EQ(requested().size(), 1u);
    EXPECT_FALSE(fetcher.adsFetched);
    advance(1.0); // the first rest is 1 s
    EXPECT_EQ(requested().size(), 2u);
    // This reaches 4 s: the second request went out at about 1 s and failed on its size, and the 2
    // s rest ended at about 3 s.
    advance(2.5); // then 2 s
    EXPECT_EQ(requested().size(), 3u);
    // The third request gives up at about 4 s and its rest ends at about 7 s, well within the 10 s
    // reached here.
    advance(6.0); // the timeout, then 3 s
    EXPECT_EQ(requested().size(), 4u);
    EXPECT_TRUE(fetcher.adsFetched);
    // The rest grew by one second after each of the three failures, from 1 to 4, and the success
    // left it there.
    EXPECT_EQ(fetcher.waitTime, 4);
    EXPECT_FALSE(fetcher.AdsPanel->activeSelf()) << "an empty list hides the panel";
}

TEST_F(CrossPromoTest, OfflineTheFetchWaitsOneTwoUpToTenSecondsAndAsksNobody) {
    setOffline(true);
    serve({{"/icons", {200, "[]"}}});
    ServerIconAD& fetcher = spawnFetcher(url("/icons"));
    const double restsUntilTen = 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9; // 45 s
    advance(restsUntilTen + 0.5);
    EXPECT_EQ(fetcher.waitTime, 10);
    // At 70.5 s in all, rests of 10 s have ended at about 55 s and 65 s without the value passing
    // 10.
    advance(25.0);
    EXPECT_EQ(fetcher.waitTime, 10) << "the rest stops growing at 10 s";
    EXPECT_TRUE(requested().empty());
    setOffline(false);
    // Just over one full rest: the one under way when the connection returns can last 10 s at
    // most, so the next try must fall within this time.
    advance(10.5);
    EXPECT_TRUE(fetcher.adsFetched);
    EXPECT_EQ(requested().size(), 1u);
}

TEST_F(CrossPromoTest, AReplyThatIsNotAListEndsTheFetchAndTheSlotsKeepWaiting) {
    serve({{"/icons", {200, "[{\"id\": 1, \"active\": true"}}});
    ServerIconAD& fetcher = spawnFetcher(url("/icons"));
    advance(5.0);
    EXPECT_FALSE(fetcher.adsFetched);
    // Five seconds would have been enough for retries after rests of 1 s and 2 s, so a single
    // request shows that a malformed list is not treated like a failed request.
    EXPECT_EQ(requested().size(), 1u) << "a broken list is not asked for again";
    fetcher.MoreGamesClicked();
    EXPECT_FALSE(fetcher.AdsPanel->activeSelf());
    EXPECT_TRUE(fetcher.moreGamesButton->activeSelf()) << "with no entries the button stays";
}

TEST_F(CrossPromoTest, RefusedAddressesAreNeverFetched) {
    ServerIconAD& fetcher = spawnFetcher("file:///etc/passwd");
    advance(3.0);
    EXPECT_FALSE(fetcher.adsFetched);
    // One error in 3 s, though a retried address would have come round again after 1 s: a refusal
    // ends the fetch.
    const auto lines = logged(LogLevel::Error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
}

TEST_F(CrossPromoTest, OneFetcherLivesAndLaterCopiesRemoveThemselves) {
    ServerIconAD& first = spawnFetcher("");
    // The returned reference is ignored because this copy removes itself.
    spawnFetcher("");
    // The removal is complete only once a frame has run, so the count below must come after it.
    frame();
    EXPECT_EQ(ServerIconAD::serverAdInstance.get(), &first);
    EXPECT_EQ(world().findObjectsOfType<ServerIconAD>().size(), 1u);
}

} // namespace
} // namespace fl::test
