/*
 * Turns named ad placements into calls on the live MobAdsNetwork, so game code needs no handle of
 * its own. Each placement is traced by name before the adapter is looked up; without an adapter, a
 * show or hide call leaves only that trace. fullScreenAdShowing writes no trace and asks the
 * service directly, answering false when there is none.
 */
#include "game/ads/OvraAdHandler.h"

#include "game/ads/MobAdsNetwork.h"
#include "game/state/StoredKeys.h"
#include "platform/core/Trace.h"
#include "platform/services/AdsService.h"
#include "platform/settings/Settings.h"

namespace game {
namespace {

MobAdsNetwork* placement(const char* name) {
    fl::Trace::write("ads", fl::Json{{"placement", name}});
    return MobAdsNetwork::instance.get();
}

void interstitialPlacement(const char* name) {
    if (MobAdsNetwork* a = placement(name)) a->ShowInterstitial();
}

} // namespace

void OvraAdHandler::initializeSDK(bool consent) {
    MobAdsNetwork* a = placement("initializeSDK");
    // Stored before InitializeAds, which reads this key. The answer is saved even without an
    // adapter, so one created later finds it in awake.
    fl::prefs::setInt(keys::ConsentSet, consent ? 1 : 0);
    fl::prefs::save();
    if (a) a->InitializeAds();
}

void OvraAdHandler::showBanner() {
    if (MobAdsNetwork* a = placement("showBanner")) a->showBanner();
}

void OvraAdHandler::hideBanner() {
    if (MobAdsNetwork* a = placement("hideBanner")) a->HideBanner();
}

void OvraAdHandler::showPlayButtonInterstitial() { interstitialPlacement("showPlayButtonInterstitial"); }
void OvraAdHandler::showExitInterstitial() { interstitialPlacement("showExitInterstitial"); }
void OvraAdHandler::showSuccessInterstitial() { interstitialPlacement("showSuccessInterstitial"); }
void OvraAdHandler::showFailureInterstitial() { interstitialPlacement("showFailureInterstitial"); }
void OvraAdHandler::showPauseRestartInterstitial() { interstitialPlacement("showPauseRestartInterstitial"); }
void OvraAdHandler::showPauseMenuInterstitial() { interstitialPlacement("showPauseMenuInterstitial"); }

bool OvraAdHandler::fullScreenAdShowing() {
    const fl::AdsService* s = fl::AdsService::current();
    return s && s->fullScreenShowing();
}

} // namespace game
