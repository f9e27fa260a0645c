/*
 * Drives the ad adapter through OvraAdHandler's static calls or its own methods, advances the
 * clock, then checks what came out. The evidence is the list of ads records the fixture collects,
 * together with log lines and the stored consent answer. The usual order is to spawn the adapter,
 * initialise it, advance about a second so that loads finish, and only then show an ad. Tests that
 * leave out a step check what a request does when nothing is ready.
 */
#include "GameFixture.h"

#include "game/ads/AdsCallingScript.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/ads/OvraAdHandler.h"
#include "game/ads/RewardedVideo.h"
#include "game/state/StoredKeys.h"
#include "platform/services/AdsService.h"

#include <algorithm>

namespace fl::test {
namespace {

using game::MobAdsNetwork;
using game::OvraAdHandler;

class MobAdsNetworkTest : public GameFixture {
protected:
    MobAdsNetwork& spawnAdapter() { return world().create("Ads").addComponent<MobAdsNetwork>(); }
    // Matches a whole Info line, not a part of one, so a changed wording fails the test.
    bool loggedLine(const std::string& line) const {
        const auto lines = logged(LogLevel::Info);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Placement records carry no call, so the empty default passes over them instead of failing on
    // the absent key.
    std::vector<Json> recordsOf(const std::string& call) const {
        std::vector<Json> out;
        for (const auto& r : adsRecords)
            if (r.value("call", "") == call) out.push_back(r);
        return out;
    }
};

// Six loads come from four shows: initialisation loads twice, both times unit 1, and each closed
// ad brings one reload. The reloads go on through units 2, 3, 1 and 2, so the rotation wraps after
// the third unit.
TEST_F(MobAdsNetworkTest, InterstitialUnitsRotateZeroZeroThenOneTwoZeroOne) {
    spawnAdapter();
    OvraAdHandler::initializeSDK(true);
    advance(1.0);
    for (int i = 0; i < 4; ++i) {
        OvraAdHandler::showSuccessInterstitial();
        // The ad is on screen only after a frame has run, so the check below must follow it.
        frame();
        ASSERT_TRUE(ads().fullScreenShowing()) << "show " << i;
        ads().closeFullScreen(); // the player presses close
        advance(1.0);
    }
    EXPECT_EQ(unitsOf("interstitial.load"),
              (std::vector<std::string>{"house-interstitial-1", "house-interstitial-1", "house-interstitial-2",
                                        "house-interstitial-3", "house-interstitial-1", "house-interstitial-2"}));
    EXPECT_TRUE(loggedLine("HandleInterstitialClosed event received"));
    EXPECT_TRUE(loggedLine("HandleInterstitialOpened event received"));
}

// No time passes in this test, so the answer must be stored, saved and handed to mediation inside
// the call itself. The default of -1 tells a stored 0 (declined) from no answer at all.
TEST_F(MobAdsNetworkTest, TheAnswerIsStoredAndSavedBeforeTheNetworkStarts) {
    spawnAdapter();
    OvraAdHandler::initializeSDK(false);
    EXPECT_EQ(prefs::getInt(game::keys::ConsentSet, -1), 0);
    EXPECT_FALSE(Settings::current()->hasUnsavedChanges());
    ASSERT_FALSE(adsRecords.empty());
    EXPECT_EQ(adsRecords[0]["placement"], "initializeSDK");
    EXPECT_EQ(adsCalls(), (std::vector<std::string>{"mediation.consent", "initialize"}));
    OvraAdHandler::initializeSDK(true); // asked again on a later visit: overwritten
    EXPECT_EQ(prefs::getInt(game::keys::ConsentSet, -1), 1);
}

// One stored answer and whether requests must then ask for non-personalised ads. An absent answer
// counts like a declined one; the -1 is never written to the settings.
struct ConsentCase {
    const char* name;
    int stored; // -1: absent
    bool npa;
};

class ConsentExtras : public MobAdsNetworkTest, public ::testing::WithParamInterface<ConsentCase> {};

// The answer is stored only once the adapter exists, so the requests must follow the setting as it
// stands then, not as it was when the adapter was created.
TEST_P(ConsentExtras, EveryRequestAsksForNonPersonalisedAdsUnlessConsentIsOne) {
    MobAdsNetwork& a = spawnAdapter();
    if (GetParam().stored >= 0) prefs::setInt(game::keys::ConsentSet, GetParam().stored); // after creation
    a.InitializeAds();
    advance(1.0);
    a.ShowRewardedAd(nullptr, nullptr);
    advance(1.0);
    int loads = 0;
    for (const auto& r : adsRecords) {
        const std::string call = r.value("call", "");
        // The length check comes first because size() - 5 would wrap round on a shorter text and
        // make substr throw. The exact ending also leaves out results such as "banner.loaded".
        if (call.size() < 5 || call.substr(call.size() - 5) != ".load") continue;
        ++loads;
        EXPECT_EQ(r["extras"], GetParam().npa ? Json({{"npa", "1"}}) : Json::object()) << call;
    }
    EXPECT_EQ(loads, 6); // two of each kind after initialisation
}

// The lambda turns the case name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stored, ConsentExtras,
                         ::testing::Values(ConsentCase{"absent", -1, true}, ConsentCase{"declined", 0, true},
                                           ConsentCase{"accepted", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ConsentMend : public MobAdsNetworkTest, public ::testing::WithParamInterface<ConsentCase> {};

// Here the answer is stored before the adapter is created, and nobody calls initializeSDK: with an
// answer the adapter starts the service by itself within the second, without one it makes no ad
// call.
TEST_P(ConsentMend, ALaterLaunchStartsWithTheStoredAnswer) {
    if (GetParam().stored >= 0) prefs::setInt(game::keys::ConsentSet, GetParam().stored);
    spawnAdapter(); // a launch in which the privacy panel is not shown
    advance(1.0);
    if (GetParam().stored < 0) {
        EXPECT_TRUE(adsCalls().empty()); // no answer yet: wait for the privacy panel
        return;
    }
    const auto consent = recordsOf("mediation.consent");
    ASSERT_EQ(consent.size(), 1u);
    EXPECT_EQ(consent[0]["consent"], GetParam().stored == 1);
    EXPECT_EQ(recordsOf("initialize").size(), 1u);
    EXPECT_EQ(unitsOf("interstitial.load").size(), 2u);
    EXPECT_EQ(unitsOf("rewarded.load").size(), 2u);
    for (const auto& r : recordsOf("interstitial.load"))
        EXPECT_EQ(r["extras"], GetParam().npa ? Json({{"npa", "1"}}) : Json::object());
    // Shows that the ads loaded by this automatic start can really be used, with no privacy answer
    // given in this run.
    OvraAdHandler::showPlayButtonInterstitial();
    frame();
    EXPECT_TRUE(ads().fullScreenShowing());
    // The privacy answer still goes through initializeSDK; the adapter is
    // already up, so the service is not initialised twice.
    OvraAdHandler::initializeSDK(true);
    EXPECT_EQ(prefs::getInt(game::keys::ConsentSet), 1);
    EXPECT_EQ(recordsOf("initialize").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stored, ConsentMend,
                         ::testing::Values(ConsentCase{"absent", -1, true}, ConsentCase{"declined", 0, true},
                                           ConsentCase{"accepted", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Attempts fall due at 5, 10 and 15 real seconds. The first two pass offline within the 11
// seconds; the connection returns at 11, nothing has happened by 14.9, and the attempt at 15
// succeeds before 15.1. Game time stays at 0 throughout, so a retry timed by the game clock would
// never come. initializedCalled is true while an attempt is pending and false once one has
// succeeded.
TEST_F(MobAdsNetworkTest, OfflineInitialisationRetriesEveryFiveRealSecondsWhilePaused) {
    setOffline(true);
    clock().timeScale = 0; // the end panels freeze the game
    MobAdsNetwork& a = spawnAdapter();
    OvraAdHandler::initializeSDK(true);
    EXPECT_TRUE(a.initializedCalled);
    advance(11.0);
    EXPECT_TRUE(recordsOf("initialize").empty());
    setOffline(false); // back online between two attempts
    advance(3.9);
    EXPECT_TRUE(recordsOf("initialize").empty()); // the next attempt is due at 15 s, not at once
    advance(0.2);
    const auto init = recordsOf("initialize");
    ASSERT_EQ(init.size(), 1u);
    // An attempt runs on a frame, so it may miss the exact second by one frame of 1/60 s; the
    // small extra allows for rounding.
    EXPECT_NEAR(init[0]["realtime"].get<double>(), 15.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(clock().time, 0.0);
    EXPECT_FALSE(a.initializedCalled);
}

TEST_F(MobAdsNetworkTest, ShowInterstitialWhileOfflineDoesNothing) {
    setOffline(true);
    spawnAdapter();
    OvraAdHandler::initializeSDK(true);
    // Counted after initializeSDK, whose own records would otherwise blur the result: the one
    // record added is the placement, with no ad call after it.
    const std::size_t before = adsRecords.size();
    OvraAdHandler::showFailureInterstitial();
    advance(1.0);
    ASSERT_EQ(adsRecords.size(), before + 1);
    EXPECT_EQ(adsRecords.back()["placement"], "showFailureInterstitial");
}

// Every load fails: nothing is ever ready to show.
class NoFill : public MobAdsNetworkTest {
    // Runs before the services are made, so the very first load already fails.
    void adjustConfig(Json& config) override { config["ads"]["fillRate"] = 0.0; }
};

// The failure callback runs inside ShowRewardedAd, before any time passes, and the same call
// starts exactly one new load. When that load fails too, the callback must not run a second time.
TEST_F(NoFill, ShowRewardedAdWithNothingLoadedFailsOnceAndStartsALoad) {
    MobAdsNetwork& a = spawnAdapter();
    a.InitializeAds();
    advance(1.0);
    int success = 0, fail = 0;
    const std::size_t before = adsRecords.size();
    a.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(adsCalls(before), std::vector<std::string>{"rewarded.load"});
    EXPECT_TRUE(loggedLine("Rewarded ad is not ready yet"));
    advance(1.0);
    EXPECT_EQ(fail, 1); // the failed reload reports nothing more
    EXPECT_EQ(success, 0);
    EXPECT_TRUE(loggedLine("RewardedAdFailedToLoad event received with message: No fill"));
}

// Before initialisation the caller still gets its one failure, but by another path: no load is
// started and the "not ready" line is not logged. The success callback may be null here.
TEST_F(NoFill, ShowRewardedAdBeforeInitialisationFailsOnceAndLoadsNothing) {
    MobAdsNetwork& a = spawnAdapter();
    int fail = 0;
    a.ShowRewardedAd(nullptr, [&] { ++fail; });
    advance(1.0);
    EXPECT_EQ(fail, 1);
    EXPECT_TRUE(adsCalls().empty());
    EXPECT_FALSE(loggedLine("Rewarded ad is not ready yet"));
}

// A hide asked for while the banner is loading must be remembered, or the banner would appear when
// the load ends. It is therefore applied twice, and a later show brings the loaded banner up at
// once.
TEST_F(MobAdsNetworkTest, ABannerFollowsTheLastRequestOnceLoaded) {
    MobAdsNetwork& a = spawnAdapter();
    OvraAdHandler::initializeSDK(true);
    advance(0.35); // initialised; the banner is still loading
    OvraAdHandler::hideBanner();
    advance(1.0);
    EXPECT_EQ(recordsOf("banner.hide").size(), 2u); // at the request, then when it loaded
    EXPECT_TRUE(ads().adViews({1280, 720, 1}).empty());
    OvraAdHandler::showBanner();
    EXPECT_EQ(ads().adViews({1280, 720, 1}).size(), 1u);
    EXPECT_TRUE(loggedLine("HandleAdLoaded event received"));
    EXPECT_EQ(a.statusOfBanner, game::BannerStatus::Show);
}

// Unlike the test above, the hide leaves no record here and has no effect: the banner is on screen
// once loaded.
TEST_F(MobAdsNetworkTest, AnUninitialisedAdapterLoadsABannerThatShowsByItself) {
    MobAdsNetwork& a = spawnAdapter();
    a.showBanner();
    a.HideBanner();
    advance(1.0);
    EXPECT_EQ(adsCalls(), (std::vector<std::string>{"banner.load", "banner.loaded"}));
    EXPECT_EQ(ads().adViews({1280, 720, 1}).size(), 1u);
}

TEST_F(MobAdsNetworkTest, OneAdapterLivesAcrossScenesAndLaterCopiesRemoveThemselves) {
    MobAdsNetwork& first = spawnAdapter();
    spawnAdapter();
    // The second copy is gone only after a frame; the reference to the first stays valid because
    // the first is the one kept.
    frame();
    EXPECT_EQ(MobAdsNetwork::instance.get(), &first);
    EXPECT_EQ(world().findObjectsOfType<MobAdsNetwork>().size(), 1u);
    ASSERT_EQ(world().persistentRoots().size(), 1u);
    EXPECT_EQ(&world().persistentRoots()[0]->transform().gameObject(), &first.gameObject());
    EXPECT_TRUE(loggedLine("Package Name IS :com.frontline.sniper"));
}

TEST_F(MobAdsNetworkTest, AnEmptyPackageNameIsReportedAtStart) {
    MobAdsNetwork& a = spawnAdapter();
    // Must come before the first frame, since the name is checked when the adapter starts.
    a.PackageName.clear();
    frame();
    const auto errors = logged(LogLevel::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Enter a valid package name in inspector view!"), errors.end());
}

// Three calls give exactly three records, so without an adapter no ad call follows even after a
// second. The consent answer is stored all the same.
TEST_F(MobAdsNetworkTest, PlacementsWithoutAnAdapterAreRecordedAndDoNothing) {
    OvraAdHandler::showPauseRestartInterstitial();
    OvraAdHandler::showBanner();
    OvraAdHandler::initializeSDK(true);
    advance(1.0);
    ASSERT_EQ(adsRecords.size(), 3u);
    EXPECT_EQ(adsRecords[0]["placement"], "showPauseRestartInterstitial");
    EXPECT_EQ(adsRecords[1]["placement"], "showBanner");
    EXPECT_EQ(prefs::getInt(game::keys::ConsentSet, -1), 1);
}

// The panel keeps numbers (success, fails) and the texts it shows (successCount, failCOunt) apart.
// InitializeAds sets the texts back to "0" but leaves the numbers, so at the end the text reads
// "0" while fails is still 1.
TEST_F(MobAdsNetworkTest, TheTestPanelCountsRewardOutcomes) {
    spawnAdapter();
    auto& panel = world().create("Panel").addComponent<game::AdsCallingScript>();
    panel.InitializeAds();
    EXPECT_EQ(panel.successCount, "0");
    advance(1.0);
    panel.ShowRewardedAd(); // loaded: shown, watched until the headless viewer closes it
    advance(2.5);
    EXPECT_EQ(panel.success, 1);
    EXPECT_EQ(panel.successCount, "1");
    panel.ShowRewardedAd(); // the reload after closing is still under way
    EXPECT_EQ(panel.fails, 1);
    EXPECT_EQ(panel.failCOunt, "1");
    panel.InitializeAds();
    EXPECT_EQ(panel.failCOunt, "0");
    EXPECT_EQ(panel.fails, 1);
}

// Leaving after 0.3 seconds grants nothing, and watching until the headless viewer closes the ad
// grants once. Neither counts as a failure: an ad that was shown but left early calls no callback
// at all.
TEST_F(MobAdsNetworkTest, ARewardedAdGrantsOnlyOnTheServicesRewardEvent) {
    struct Case {
        double closeAfter; // real seconds the player watches; < 0: the headless viewer closes it
        int grants;
    } cases[] = {{0.3, 0}, {-1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closeAfter);
        MobAdsNetwork& a = spawnAdapter();
        a.InitializeAds();
        advance(1.0);
        int success = 0, fail = 0;
        a.ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
        ASSERT_TRUE(OvraAdHandler::fullScreenAdShowing());
        if (c.closeAfter >= 0) {
            advance(c.closeAfter);
            ASSERT_TRUE(fl::AdsService::current()->adBack());
        }
        advance(3.0);
        EXPECT_EQ(success, c.grants);
        EXPECT_EQ(fail, 0);
        EXPECT_EQ(recordsOf("rewarded.earnedReward").size(), static_cast<std::size_t>(c.grants));
        // The adapter has to go before the next case, or the one spawned there would remove itself
        // as a later copy. Clearing the records keeps the reward count to one case.
        world().destroy(a.gameObject());
        frame();
        adsRecords.clear();
    }
}

// Two components exist but only one load is made, somewhere between 0.9 and 1.7 seconds. Unlike
// MobAdsNetwork, this one does not load again after its ad closes.
TEST_F(MobAdsNetworkTest, RewardedVideoLoadsOncePerRunAndLogsTheReward) {
    auto& v = world().create("Video").addComponent<game::RewardedVideo>();
    v.activeScene = game::ActiveScene::Gameplay;
    world().create("Second").addComponent<game::RewardedVideo>();
    advance(0.9);
    EXPECT_TRUE(recordsOf("rewarded.load").empty());
    advance(0.8);
    const auto loads = recordsOf("rewarded.load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["unit"], "house-rewarded-sample");
    EXPECT_EQ(loads[0]["extras"], Json::object());
    v.ShowRewardedAd();
    advance(2.5);
    EXPECT_TRUE(loggedLine("onSuccess: GP"));
    EXPECT_TRUE(loggedLine("RewardedAdClosed event received"));
    EXPECT_EQ(recordsOf("rewarded.load").size(), 1u); // nothing loaded again
}

} // namespace
} // namespace fl::test
