// Whole runs of the binary: the services as the game meets them.
#include "platform/services/AnalyticsQueue.h"
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

namespace fl::test {
namespace {

// Ads and analytics components only, shared by both tests; the scripts address the ads component
// by its type.
const char* kScene = R"({
  "name": "AdsCheck",
  "objects": [
    {"id": "ads", "name": "Ads", "components": [{"type": "MobAdsNetwork"}, {"type": "AdsCallingScript"}]},
    {"id": "an", "name": "Analytics", "components": [{"type": "AnalyticsScript"}]}
  ]
})";

TEST(AdsScenario, ALaterLaunchShowsInterstitialsAndKeepsAnalyticsBesideTheSettings) {
    const std::string scenes = tempDir() + "/scenes";
    writeTempFile("scenes/AdsCheck.scene.json", kScene);
    const std::string script = writeTempFile("script.json", R"({"actions": [
        {"at": 1.5, "do": "call", "component": "AdsCallingScript", "op": "ShowIntersitial"},
        {"at": 1.5, "do": "set", "static": "GameConstants", "field": "levelPicked", "value": true},
        {"at": 4.5, "do": "dump", "static": "GameConstants"}]})");
    // A directory of its own for the settings, so the test can prove that the analytics queue is
    // created next to them and not in some fixed place.
    const std::string settings = tempDir() + "/run/settings.db";
    const RunResult run = runFrontline({"--scenes", scenes, "--scene", "AdsCheck", "--seconds", "5", "--pref",
                                        "ConsentSet=1", "--script", script, "--settings", settings});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> calls;
    std::vector<std::string> interstitialUnits;
    for (const auto& r : run.records("ads")) {
        calls.push_back(r.value("call", ""));
        if (r.value("call", "") == "interstitial.load") {
            interstitialUnits.push_back(r["unit"]);
            // Empty extras are expected on every interstitial load, not just the first.
            EXPECT_EQ(r["extras"], Json::object()); // consent 1: personalised
        }
    }
    // Looks for a call anywhere in the list; order is checked only for the units below.
    auto has = [&](const char* c) { return std::find(calls.begin(), calls.end(), c) != calls.end(); };
    EXPECT_TRUE(has("initialize"));
    EXPECT_TRUE(has("interstitial.show"));
    // Shown at 1.5 and closed about 3.5, well inside the five second run.
    EXPECT_TRUE(has("interstitial.closed")); // closed by the headless viewer 2 s later
    // Compares the number and order of the loads as well as their units.
    EXPECT_EQ(interstitialUnits, (std::vector<std::string>{"house-interstitial-1", "house-interstitial-1",
                                                           "house-interstitial-2"}));
    const auto analytics = run.records("analytics");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["id"], "eventName");
    EXPECT_EQ(analytics[0]["value"], 50);
    const auto dumps = run.records("dump");
    ASSERT_EQ(dumps.size(), 1u);
    // Set at 1.5 and dumped at 4.5, so the flag must have survived the three seconds between.
    EXPECT_NE(dumps[0].dump().find("\"levelPicked\":true"), std::string::npos) << dumps[0].dump();

    // Opened after the program has ended, to check that the event was kept on disk.
    AnalyticsQueue queue;
    std::string error;
    ASSERT_TRUE(queue.open(tempDir() + "/run/analytics-queue.db", error)) << error;
    EXPECT_EQ(queue.size(), 1u);
}

TEST(AdsScenario, OfflineRunsRecordPlacementsButLoadNothing) {
    writeTempFile("scenes/AdsCheck.scene.json", kScene);
    const std::string script = writeTempFile("script.json", R"({"actions": [
        {"at": 1, "do": "call", "component": "AdsCallingScript", "op": "InitializeAds"},
        {"at": 2, "do": "call", "component": "AdsCallingScript", "op": "ShowIntersitial"}]})");
    const RunResult run = runFrontline({"--scenes", tempDir() + "/scenes", "--scene", "AdsCheck", "--seconds", "3",
                                        "--offline", "--script", script});
    // Status 0 also shows that calling the ad operations offline does not count as a failed
    // action.
    ASSERT_EQ(run.status, 0) << run.err;
    // Neither the explicit start nor the show request may leave a single ads record.
    EXPECT_TRUE(run.records("ads").empty());
    EXPECT_EQ(run.records("analytics").size(), 1u); // analytics stays local and keeps working
}

} // namespace
} // namespace fl::test
