/*
 * Creates rewarded ads and passes show() on to the current AdsService; without one, show() only
 * logs an error.
 */
#include "platform/services/RewardedAd.h"

#include "platform/core/Log.h"
#include "platform/services/AdsService.h"

namespace fl {

std::shared_ptr<RewardedAd> RewardedAd::create(std::string unit) {
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unit)));
}

void RewardedAd::show() {
    if (AdsService* s = AdsService::current()) s->showFullScreen(*this);
    else log::error("ads: rewarded.show without an advertising service");
}

} // namespace fl
