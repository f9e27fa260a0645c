/*
 * Passes an ad object's calls on to the service that is current at that moment.
 */
#include "platform/services/AdObject.h"

#include "platform/core/Log.h"
#include "platform/services/AdsService.h"

namespace fl {

const char* adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    }
    // Reached only by a value outside the enum.
    return "banner";
}

void AdObject::load(const AdRequest& request) {
    if (AdsService* s = AdsService::current()) s->load(*this, request);
    else log::error("ads: ", adFormatName(format_), ".load without an advertising service");
}

void AdObject::destroy() {
    // With no service the flag is set here, which also makes isLoaded() false.
    if (AdsService* s = AdsService::current()) s->destroy(*this);
    else destroyed_ = true;
}

} // namespace fl
