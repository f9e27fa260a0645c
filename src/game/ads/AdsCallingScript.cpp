/*
 * Forwards panel operations to the current MobAdsNetwork instance and skips the call when there is
 * none. A rewarded ad answers through two callbacks, each raising an integer counter and rewriting
 * the text made from it.
 */
#include "game/ads/AdsCallingScript.h"

#include "game/ads/MobAdsNetwork.h"

namespace game {

void AdsCallingScript::describe(fl::Describe<AdsCallingScript>& d) {
    d.field("success", &AdsCallingScript::success)
        .field("fails", &AdsCallingScript::fails)
        .field("successCount", &AdsCallingScript::successCount)
        .field("failCOunt", &AdsCallingScript::failCOunt)
        .op("InitializeAds", &AdsCallingScript::InitializeAds)
        .op("ShowIntersitial", &AdsCallingScript::ShowIntersitial)
        .op("ShowBanner", &AdsCallingScript::ShowBanner)
        .op("HideBanner", &AdsCallingScript::HideBanner)
        .op("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd)
        .op("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull)
        .op("RewardFailed", &AdsCallingScript::RewardFailed);
}

void AdsCallingScript::InitializeAds() {
    if (MobAdsNetwork* a = MobAdsNetwork::instance.get()) a->InitializeAds();
    // Just the texts go back to zero here. After three rewards the panel shows "0", and the next
    // reward shows "4".
    successCount = "0";
    failCOunt = "0";
}

void AdsCallingScript::ShowIntersitial() {
    if (MobAdsNetwork* a = MobAdsNetwork::instance.get()) a->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork* a = MobAdsNetwork::instance.get()) a->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork* a = MobAdsNetwork::instance.get()) a->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    MobAdsNetwork* a = MobAdsNetwork::instance.get();
    if (!a) return;
    // The adapter stores both callbacks and its object survives scene loads, so it can outlive
    // this panel. The handle is checked when a callback runs; a captured `this` could dangle by
    // then.
    fl::Ref<AdsCallingScript> self(this);
    a->ShowRewardedAd([self] { if (auto* s = self.get()) s->RewardSuccessfull(); },
                      [self] { if (auto* s = self.get()) s->RewardFailed(); });
}

void AdsCallingScript::RewardSuccessfull() {
    ++success;
    successCount = std::to_string(success);
}

void AdsCallingScript::RewardFailed() {
    ++fails;
    failCOunt = std::to_string(fails);
}

} // namespace game
