/*
 * Adds the advertising components to the global registry, each under the string name given beside
 * its type.
 */
#include "game/ads/AdsLibrary.h"

#include "game/ads/AdsCallingScript.h"
#include "game/ads/MobAdsNetwork.h"
#include "game/ads/RewardedVideo.h"

namespace game {

void registerAdsLibrary() {
    auto& r = fl::Registry::global();
    r.add<MobAdsNetwork>("MobAdsNetwork");
    r.add<AdsCallingScript>("AdsCallingScript");
    r.add<RewardedVideo>("RewardedVideo");
}

} // namespace game
