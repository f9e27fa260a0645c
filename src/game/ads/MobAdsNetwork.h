#pragma once
// The adapter over the engine's advertising service. One lives for the
// whole run on an object that survives scene loads (later copies remove
// themselves). It initialises the service once consent is known, keeps one
// banner, one interstitial and one rewarded ad loaded, rotates through the
// interstitial units, builds requests that follow the player's consent
// ("npa" = "1" unless "ConsentSet" is 1), and while the device is offline
// retries initialisation every 5 s of real time (also while the game is
// paused at time scale 0). Game code reaches it through OvraAdHandler.
//
// When it is created and "ConsentSet" is already stored (the player
// answered in an earlier launch), it initialises itself with that consent,
// so later launches still load interstitials and rewarded ads.
//
// Fields a level designer sets (defaults from the product settings):
//   BannerID         banner unit (ads.bannerUnit)
//   RewardedVideoId  rewarded unit (ads.rewardedUnit)
//   PackageName      the game's store package (packageName)
//   InterstitialIds  interstitial units, used in rotation (ads.interstitialUnits)
//   bannerUsed, intersitialUsed, rewardedAdUsed  load that kind after initialisation (true)
#include "game/ads/BannerStatus.h"
#include "platform/reflect/Registry.h"
#include "platform/services/AdRequest.h"
#include "platform/services/BannerView.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class MobAdsNetwork : public fl::Behaviour {
public:
    MobAdsNetwork();
    static void describe(fl::Describe<MobAdsNetwork>& d);

    void awake() override;
    void start() override;
    void onDestroy() override;

    void InitializeAds();
    void showBanner();
    void HideBanner();
    void ShowInterstitial();
    // The next unit in rotation.
    void LoadInterstitial();
    void LoadInterstitial(int id);
    void loadBanner();
    void CreateAndLoadRewardedAd();
    // `fail` runs at once when no rewarded ad is ready.
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    void RateUs();
    fl::AdRequest CreateAdRequest() const;

    // Service events.
    void HandleInitializationComplete();
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();

    BannerStatus statusOfBanner = BannerStatus::Show;
    std::string BannerID;
    std::string RewardedVideoId;
    std::string PackageName;
    std::vector<std::string> InterstitialIds;
    int interstitialCounter = -1; // unit last loaded by rotation
    inline static std::shared_ptr<fl::BannerView> bannerView;
    inline static std::shared_ptr<fl::InterstitialAd> interstitial;
    inline static std::shared_ptr<fl::RewardedAd> rewardedAd;
    bool initialized = false;     // the service reported initialisation complete
    bool consentSet = false;
    bool initializedCalled = false; // an offline retry is pending
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;
    inline static fl::Ref<MobAdsNetwork> instance;
    std::function<void()> successAction;
    std::function<void()> failAction;

private:
    fl::Routine offlineRetry();
    void attachBannerHandlers(fl::BannerView& view);
    void attachInterstitialHandlers(fl::InterstitialAd& ad);
    void attachRewardedHandlers(fl::RewardedAd& ad);

    float deltaTime = 0;
    inline static std::string outputMessage;
};

} // namespace game
