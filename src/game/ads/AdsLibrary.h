#pragma once
namespace game {
// Registers MobAdsNetwork, AdsCallingScript and RewardedVideo.
void registerAdsLibrary();
} // namespace game
