#pragma once
// A second rewarded-video loader: once per run, 1 s after the first one
// starts, it loads a rewarded ad of its own (keyword "game", no consent
// extra) and only logs what happens; nothing is granted and nothing is
// loaded again.
//
// Fields a level designer sets:
//   activeScene  which screen it sits in ("MainMenu", "Selection", "Level",
//                "Gameplay"); names the reward log line
#include "game/ads/ActiveScene.h"
#include "platform/reflect/Registry.h"
#include "platform/services/RewardedAd.h"

#include <memory>
#include <string>

namespace game {

class RewardedVideo : public fl::Behaviour {
public:
    static void describe(fl::Describe<RewardedVideo>& d);
    void start() override;

    void CreateAndLoadRewardedAd();
    void ShowRewardedAd();

    // The rewarded unit; empty until the first loader starts, which takes
    // the product setting ads.rewardedUnit.
    inline static std::string NetworkRewardedVideoID;
    inline static std::string OtherPlatformRewardedVideoID;
    inline static std::shared_ptr<fl::RewardedAd> rewardedAd;
    inline static bool FirstTimeFlag = false;
    inline static bool isLoaded = false;
    ActiveScene activeScene = ActiveScene::MainMenu;

    // A new program run (tests run several in one process).
    static void resetRun();

private:
    inline static std::string RewardedInterstitialFinal;
    inline static std::string adUnitId;
};

} // namespace game
