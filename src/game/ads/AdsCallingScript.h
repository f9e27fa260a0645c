#pragma once
// The ad test panel: its operations are for buttons. Rewarded outcomes are
// counted and shown in the two counter texts.
//
// Fields a level designer sets: none; `successCount` and `failCOunt` hold
// the texts the panel shows (its UI texts read them).
#include "platform/reflect/Registry.h"

#include <string>

namespace game {

class AdsCallingScript : public fl::Behaviour {
public:
    static void describe(fl::Describe<AdsCallingScript>& d);

    // Initialises the adapter and shows "0" in both texts (the counters keep their values).
    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();

    int success = 0;
    int fails = 0;
    std::string successCount;
    std::string failCOunt;
};

} // namespace game
