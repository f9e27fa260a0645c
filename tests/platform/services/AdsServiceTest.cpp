/*
 * Runs the ad service on simulated time and checks what the game would notice: ad events, the
 * views to draw, which taps are taken, the store links opened and the trace records. Service tests
 * install a service with makeService before creating an ad, since the ad objects are never handed
 * one. They then load, advance past the latency, show, and read the results from the views or from
 * the lists the fixture's trace observer fills. The last test reads settings alone and needs no
 * engine.
 */
#include "platform/services/AdsService.h"
#include "platform/core/Clock.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

class AdsServiceTest : public EngineFixture {
protected:
    // The base SetUp has to run first, because the observer is attached to the engine's trace. The
    // observer captures this, as it appends to the fixture's own lists.
    void SetUp() override {
        EngineFixture::SetUp();
        engine().trace().setObserver([this](const Json& r) {
            // An ads record goes into both lists, so calls[i] is the call name of ads[i].
            if (r["kind"] == "ads") calls.push_back(r["call"].get<std::string>());
            if (r["kind"] == "ads") ads.push_back(r);
            if (r["kind"] == "url") urls.push_back(r["url"].get<std::string>());
        });
    }
    AdsService& makeService(AdsSettings s = defaults()) {
        auto svc = std::make_unique<AdsService>(std::move(s), 7, true);
        // The reference is taken before the move: afterwards svc is empty and the engine owns the
        // service.
        AdsService& ref = *svc;
        engine().addSubsystem(std::move(svc));
        return ref;
    }
    // The waits in the tests are chosen around these values: 0.6 s is past the 0.5 s load, and a
    // headless ad stays up for 2 s. With a single creative, the tests know which title, picture
    // and package to expect.
    static AdsSettings defaults() {
        AdsSettings s;
        s.loadLatencySeconds = 0.5;
        s.headlessCloseSeconds = 2;
        s.rewardSeconds = 1;
        s.storePage = "market://details?id=";
        s.creatives = {{"Frontline Commando", "com.frontline.commando", "banner.png", "full.png"}};
        return s;
    }
    std::vector<std::string> calls;
    std::vector<Json> ads;
    std::vector<std::string> urls;
};

TEST_F(AdsServiceTest, ALoadArrivesAfterItsLatencyWithTheCreative) {
    makeService();
    auto banner = BannerView::create("unit-b", AdSize::banner(), AdPosition::Top);
    int loaded = 0;
    banner->events.loaded = [&] { ++loaded; };
    banner->load(AdRequest::Builder().addKeyword("game").addExtra("npa", "1").build());
    // The load is traced at once, before any time has passed; only its outcome waits for the
    // latency.
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["call"], "banner.load");
    EXPECT_EQ(ads[0]["unit"], "unit-b");
    EXPECT_EQ(ads[0]["extras"], Json({{"npa", "1"}}));
    // 0.45 s is just short of the 0.5 s latency, and the next 0.1 s brings the total to 0.55 s.
    advance(0.45);
    EXPECT_EQ(loaded, 0);
    advance(0.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(banner->isVisible()); // a loaded banner shows by itself
    EXPECT_EQ(banner->creative().title, "Frontline Commando");
    EXPECT_EQ(calls.back(), "banner.loaded");
}

TEST_F(AdsServiceTest, LoadsFailWithAMessageWhenUnfilledOrOffline) {
    // The second case has a fill rate of 1, so its failure can only come from being offline.
    struct Case {
        double fill;
        bool offline;
        const char* message;
    } cases[] = {{0.0, false, "No fill"}, {1.0, true, "Network error: no internet connection"}};
    for (const auto& c : cases) {
        AdsSettings s = defaults();
        s.fillRate = c.fill;
        // The config is set before the service is made and the load begins, and each round sets
        // offline anew, so no round inherits the value of the one before.
        engine().setConfig(Json{{"network", {{"offline", c.offline}}}});
        AdsService& svc = makeService(s);
        auto ad = InterstitialAd::create("unit-i");
        std::string message;
        ad->events.failedToLoad = [&](const std::string& m) { message = m; };
        ad->load(AdRequest{});
        advance(0.6);
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(ad->isLoaded());
        // The trace record carries the same text as the event the game receives.
        EXPECT_EQ(ads.back()["message"], c.message);
        (void)svc;
    }
}

TEST_F(AdsServiceTest, ALaterLoadOrADestroyReplacesOneUnderWay) {
    makeService();
    auto ad = InterstitialAd::create("unit-i");
    int loaded = 0;
    ad->events.loaded = [&] { ++loaded; };
    ad->load(AdRequest{});
    advance(0.3);
    // The first load would be due at 0.5 s. This one starts at 0.3 s and is due at 0.8 s. The wait
    // ends at 1.3 s, past both, so a count of 1 means the first load was dropped.
    ad->load(AdRequest{});
    advance(1.0);
    EXPECT_EQ(loaded, 1);
    auto gone = InterstitialAd::create("unit-j");
    gone->events.loaded = [&] { ++loaded; };
    gone->load(AdRequest{});
    // Destroyed before its latency is over, the ad must not report a load, so the shared count
    // stays at 1.
    gone->destroy();
    advance(1.0);
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdsServiceTest, AFullScreenAdOpensTheStoreOnlyFromItsButtonAndClosesByItsCornerOrTheBackKey) {
    AdsService& svc = makeService();
    struct Case {
        float scale;
        bool closeByBack;
    } cases[] = {{1.0f, false}, {2.0f, true}, {0.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        // The rounds share the fixture's list, so links opened in an earlier round must go before
        // this one is checked.
        urls.clear();
        auto ad = InterstitialAd::create("unit-i");
        std::vector<std::string> seen;
        ad->events.opening = [&] { seen.push_back("opening"); };
        ad->events.closed = [&] { seen.push_back("closed"); };
        ad->events.leftApplication = [&] { seen.push_back("left"); };
        ad->load(AdRequest{});
        advance(0.6);
        ad->show();
        frame();
        // The third value is the scale in pixels per point; the sizes checked below are in pixels.
        const AdScreen screen{1280, 720, c.scale};
        auto views = svc.adViews(screen);
        // An assertion that stops the test, since the lines below index views[0].
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].kind, AdViewKind::Interstitial);
        EXPECT_EQ(views[0].frame.width, 1280);
        EXPECT_EQ(views[0].image, "full.png");
        const AdRect close = views[0].closeButton, action = views[0].action;
        // A fingertip's size at any scale, in the top-right corner.
        EXPECT_GE(close.width, 48);
        EXPECT_GE(close.height, 48);
        // The margin may grow with the scale, with one pixel for rounding: at most 49 pixels at
        // scale 2 and 13 at scale 0.5. The 48 pixel minimum size does not shrink with it.
        EXPECT_LE(1280 - (close.x + close.width), 24 * c.scale + 1);
        EXPECT_LE(close.y, 24 * c.scale + 1);
        ASSERT_FALSE(action.empty());
        EXPECT_FALSE(views[0].actionLabel.empty());
        EXPECT_GE(action.height, 48);
        // Taps on the picture, beside the close control and beside the
        // button are taken but open nothing.
        for (auto [x, y] : {std::pair{640.0f, 300.0f}, {close.x - 4, close.y + 4}, {action.x - 4, action.y + 4},
                            {action.x + action.width / 2, action.y - 4}})
            EXPECT_TRUE(svc.adTap(x, y, screen)) << x << "," << y;
        frame();
        EXPECT_TRUE(urls.empty());
        EXPECT_EQ(seen, std::vector<std::string>{"opening"});
        EXPECT_TRUE(svc.fullScreenShowing());
        EXPECT_TRUE(svc.adTap(action.x + action.width / 2, action.y + action.height / 2, screen));
        frame();
        // The link is the storePage setting followed by the creative's package.
        EXPECT_EQ(urls, std::vector<std::string>{"market://details?id=com.frontline.commando"});
        const bool took = c.closeByBack ? svc.adBack()
                                        : svc.adTap(close.x + close.width / 2, close.y + close.height / 2, screen);
        EXPECT_TRUE(took);
        frame();
        // Opening the store does not close the ad: "left" comes from the button, and "closed" only
        // after the corner or the back key.
        EXPECT_EQ(seen, (std::vector<std::string>{"opening", "left", "closed"}));
        EXPECT_TRUE(svc.adViews(screen).empty());
        EXPECT_FALSE(svc.adBack()) << "with no ad up the back key is the game's";
        EXPECT_FALSE(ad->isLoaded()); // used up by showing
    }
}

TEST_F(AdsServiceTest, GameTimeStandsStillUnderAFullScreenAdAndGoesOnAtTheGamesOwnScale) {
    AdsService& svc = makeService();
    auto ad = InterstitialAd::create("unit-i");
    ad->load(AdRequest{});
    advance(0.6);
    Time::setTimeScale(0.0f); // the game's pause panel is open
    ad->show();
    // The time and the step count are noted after show, so whatever changes from here on happened
    // under the ad.
    const double shownAt = Time::time();
    const auto steps = engine().clock().fixedStepCount;
    advance(0.5);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The new scale is kept for later but does not apply yet: timeScale() goes on reading 0 until
    // the ad closes.
    Time::setTimeScale(1.0f); // the game resumes (or a mission starts) under the ad
    advance(0.5);
    // Compared exactly, as not even a fraction of a frame may pass under the ad.
    EXPECT_EQ(Time::time(), shownAt);
    EXPECT_EQ(engine().clock().fixedStepCount, steps);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "held while the ad is up";
    // The ad has been up for 1 s, short of the 2 s after which it closes by itself headless, so it
    // is the back key that ends it.
    EXPECT_TRUE(svc.adBack());
    advance(0.5);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the game's own scale, as it set it";
    EXPECT_NEAR(Time::time(), shownAt + 0.5, 0.02);
    EXPECT_GT(engine().clock().fixedStepCount, steps);
    // A game that paused itself stays paused after an ad.
    Time::setTimeScale(0.0f);
    auto next = InterstitialAd::create("unit-i");
    next->load(AdRequest{});
    advance(0.6);
    next->show();
    advance(2.5); // closed by the headless viewer
    EXPECT_FALSE(svc.fullScreenShowing());
    // A scale of 0 alone cannot tell the game's own pause from the ad's hold, so the hold flag is
    // checked separately.
    EXPECT_FALSE(engine().clock().held);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(AdsServiceTest, TheBannerIs320By50PointsAtTheTopCentre) {
    AdsService& svc = makeService();
    auto banner = BannerView::create("unit-b", AdSize::banner(), AdPosition::Top);
    banner->load(AdRequest{});
    advance(0.6);
    const AdScreen screen{1280, 720, 2.0f};
    auto views = svc.adViews(screen);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].kind, AdViewKind::Banner);
    // At scale 2 the 320 x 50 points become 640 x 100 pixels, which leaves 320 pixels on either
    // side of the 1280 wide screen.
    EXPECT_EQ(views[0].frame.x, (1280 - 640) / 2.0f);
    EXPECT_EQ(views[0].frame.y, 0);
    EXPECT_EQ(views[0].frame.width, 640);
    EXPECT_EQ(views[0].frame.height, 100);
    EXPECT_FALSE(svc.adTap(640, 600, screen)); // below the banner: the game's tap
    banner->hide();
    EXPECT_TRUE(svc.adViews(screen).empty());
    EXPECT_EQ(calls.back(), "banner.hide");
}

TEST_F(AdsServiceTest, HeadlessARewardedAdClosesItselfAfterEarningItsReward) {
    makeService();
    auto ad = RewardedAd::create("unit-r");
    std::vector<std::string> seen;
    ad->events.earnedReward = [&] { seen.push_back("reward"); };
    ad->events.closed = [&] { seen.push_back("closed"); };
    ad->events.failedToShow = [&](const std::string& m) { seen.push_back("failedToShow: " + m); };
    // Showing too early reports failedToShow and does not queue the ad: it has to be loaded and
    // shown again.
    ad->show(); // not loaded yet
    frame();
    ad->load(AdRequest{});
    advance(0.6);
    ad->show();
    // At 1.9 s the reward time of 1 s has passed, yet no reward is reported. It arrives with the
    // close, just before it, once the 2 s are over.
    advance(1.9);
    EXPECT_EQ(seen, std::vector<std::string>{"failedToShow: The ad is not loaded"});
    advance(0.2);
    EXPECT_EQ(seen, (std::vector<std::string>{"failedToShow: The ad is not loaded", "reward", "closed"}));
}

TEST_F(AdsServiceTest, InitialiseCompletesLaterAndConsentIsRecorded) {
    AdsService& svc = makeService();
    bool done = false;
    svc.initialize([&] { done = true; });
    // Called while initialisation is still under way, so the expected order of calls shows that
    // completion is reported later and not from inside initialize.
    svc.setMediationConsent(false);
    EXPECT_FALSE(done);
    advance(0.4);
    EXPECT_TRUE(done);
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize", "mediation.consent", "initialize.complete"}));
    EXPECT_EQ(ads[1]["consent"], false);
}

// A fill rate above 1 is cut to 1. A picture path that is absolute, or that starts with assets/
// but climbs out through "..", is left empty, while its creative stays in the list.
TEST(AdsSettings, CreativePicturesMustLieUnderAssets) {
    log::setConsoleEnabled(false);
    const Json config = Json::parse(R"({"ads": {"fillRate": 3, "creatives": [
        {"title": "A", "package": "a", "banner": "assets/ads/commando-banner.png", "fullScreen": "/etc/passwd"},
        {"title": "B", "package": "b", "banner": "assets/../config/product.json"}]}})");
    const AdsSettings s = AdsSettings::fromConfig(config, FRONTLINE_SOURCE_DIR);
    EXPECT_EQ(s.fillRate, 1.0);
    ASSERT_EQ(s.creatives.size(), 2u);
    EXPECT_EQ(s.creatives[0].bannerImage, std::string(FRONTLINE_SOURCE_DIR) + "/assets/ads/commando-banner.png");
    EXPECT_TRUE(s.creatives[0].fullScreenImage.empty());
    EXPECT_TRUE(s.creatives[1].bannerImage.empty());
    log::setConsoleEnabled(true);
}

} // namespace
} // namespace fl::test
