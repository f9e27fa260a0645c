/*
 * Creates banner views and passes their show and hide requests to the current advertising service,
 * which does the work.
 */
#include "platform/services/BannerView.h"

#include "platform/core/Log.h"
#include "platform/services/AdsService.h"

namespace fl {

std::shared_ptr<BannerView> BannerView::create(std::string unit, AdSize size, AdPosition position) {
    // The constructor is private, so std::make_shared cannot reach it. The service keeps only a
    // weak reference; the caller must hold the view.
    std::shared_ptr<BannerView> view(new BannerView(std::move(unit), size, position));
    if (AdsService* s = AdsService::current()) s->track(view);
    return view;
}

void BannerView::show() {
    if (AdsService* s = AdsService::current()) s->showBanner(*this);
    else log::error("ads: banner.show without an advertising service");
}

void BannerView::hide() {
    if (AdsService* s = AdsService::current()) s->hideBanner(*this);
    else log::error("ads: banner.hide without an advertising service");
}

bool BannerView::isVisible() const { return isLoaded() && !hidden(); }

} // namespace fl
