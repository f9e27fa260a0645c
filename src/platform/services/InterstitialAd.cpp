/*
 * Creates interstitial ads and passes show() on to the current AdsService; without one, show()
 * only logs an error.
 */
#include "platform/services/InterstitialAd.h"

#include "platform/core/Log.h"
#include "platform/services/AdsService.h"

namespace fl {

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string unit) {
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unit)));
}

void InterstitialAd::show() {
    if (AdsService* s = AdsService::current()) s->showFullScreen(*this);
    else log::error("ads: interstitial.show without an advertising service");
}

} // namespace fl
