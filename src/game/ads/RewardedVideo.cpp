/*
 * Loads one rewarded ad per program run and logs what happens to it. start() settles the ad unit
 * id and schedules CreateAndLoadRewardedAd by its registered name; ShowRewardedAd shows the ad
 * once it has loaded. The id, the ad and the once-only flag are static, so all instances share
 * them.
 */
#include "game/ads/RewardedVideo.h"

#include "game/ads/AdUnitSettings.h"
#include "platform/core/Log.h"

namespace game {

void RewardedVideo::describe(fl::Describe<RewardedVideo>& d) {
    d.field("activeScene", &RewardedVideo::activeScene)
        .op("CreateAndLoadRewardedAd", &RewardedVideo::CreateAndLoadRewardedAd)
        .op("ShowRewardedAd", &RewardedVideo::ShowRewardedAd);
}

void RewardedVideo::resetRun() {
    NetworkRewardedVideoID.clear();
    rewardedAd.reset();
    FirstTimeFlag = false;
    isLoaded = false;
    RewardedInterstitialFinal.clear();
    adUnitId.clear();
}

void RewardedVideo::start() {
    if (FirstTimeFlag) return;
    FirstTimeFlag = true;
    // An id set before the first start is kept; the setting only fills an empty one.
    if (NetworkRewardedVideoID.empty()) NetworkRewardedVideoID = AdUnitSettings::current().rewardedUnit;
    RewardedInterstitialFinal = NetworkRewardedVideoID;
    invoke("CreateAndLoadRewardedAd", 1.0f);
}

void RewardedVideo::CreateAndLoadRewardedAd() {
    adUnitId = RewardedInterstitialFinal;
    rewardedAd = fl::RewardedAd::create(adUnitId);
    static const char* const kSceneTags[] = {"MM", "SS", "LS", "GP"};
    // The mask keeps the index within the four tags: 2 picks "LS", and 5 would wrap to "SS".
    const char* tag = kSceneTags[static_cast<int>(activeScene) & 3];
    fl::AdEvents& e = rewardedAd->events;
    // The handlers are attached before load(), so no event of this load is missed.
    e.loaded = [] { fl::log::info("RewardedAdLoaded event received"); };
    e.failedToLoad = [](const std::string& m) { fl::log::info("RewardedAdFailedToLoad event received with message: ", m); };
    e.opening = [] { fl::log::info("RewardedAdOpening event received"); };
    e.failedToShow = [](const std::string& m) { fl::log::info("RewardedAdFailedToShow event received with message: ", m); };
    e.closed = [] { fl::log::info("RewardedAdClosed event received"); };
    e.earnedReward = [tag] { fl::log::info("onSuccess: ", tag); };
    rewardedAd->load(fl::AdRequest::Builder().addKeyword("game").build());
}

void RewardedVideo::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
    else fl::log::info("Rewarded ad is not ready yet");
}

} // namespace game
