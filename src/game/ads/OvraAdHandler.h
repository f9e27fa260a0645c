#pragma once
// The one entry point through which the game asks for ads: each operation
// names a moment of the flow (a placement) and forwards to the live
// MobAdsNetwork; with none alive it does nothing. Every call is an `ads`
// trace record {"placement": <operation>}. All six interstitial placements
// show the same rotation; none waits for an ad to close, but a screen that
// must not come up under an ad asks fullScreenAdShowing() and waits.
#include <string>

namespace game {

class OvraAdHandler {
public:
    // Stores "ConsentSet" (1 = personalised ads allowed), saves the stored
    // settings at once, then starts the ad network.
    static void initializeSDK(bool consent);
    static void showBanner();
    static void hideBanner();
    static void showPlayButtonInterstitial();
    static void showExitInterstitial();
    static void showSuccessInterstitial();
    static void showFailureInterstitial();
    static void showPauseRestartInterstitial();
    static void showPauseMenuInterstitial();
    // An interstitial or rewarded ad covers the game now.
    static bool fullScreenAdShowing();
};

} // namespace game
