/*
 * Runs one icon slot: it hides itself at start, polls the shared ServerIconAD until its entry is
 * ready, then shows the sprite and forwards clicks to the entry. The fetcher is looked up afresh
 * at each step and may be absent. The slot keeps no copy of the entry, only its index.
 */
#include "game/crosspromo/QuelIconAds.h"

#include "game/crosspromo/ServerIconAD.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

void QuelIconAds::describe(fl::Describe<QuelIconAds>& d) {
    d.field("indexOfAd", &QuelIconAds::indexOfAd)
        .field("showingAd", &QuelIconAds::showingAd)
        .op("ShowAdIcon", &QuelIconAds::ShowAdIcon)
        .op("onclick", &QuelIconAds::onclick);
}

// Switches the components and not the object, which stays as it is while the slot waits.
void QuelIconAds::show(bool visible) {
    if (auto* image = gameObject().getComponent<fl::Image>()) image->setEnabled(visible);
    if (auto* button = gameObject().getComponent<fl::Button>()) button->setEnabled(visible);
}

void QuelIconAds::start() {
    show(false);
    startRoutine(WaitForAdsToBeFetched());
}

fl::Routine QuelIconAds::WaitForAdsToBeFetched() {
    for (;;) {
        ServerIconAD* fetcher = ServerIconAD::serverAdInstance.get();
        // The wait comes before the first check, so even a ready icon appears only after one rest;
        // without a fetcher that is 1 second.
        co_await fl::seconds(static_cast<float>(fetcher ? fetcher->waitTime : 1));
        // Fetched again because the instance may have changed or gone during the wait.
        fetcher = ServerIconAD::serverAdInstance.get();
        if (!fetcher || !fetcher->adsFetched) continue;
        const IconAd* ad = fetcher->entry(indexOfAd);
        if (!ad || !ad->active) co_return; // nothing to show, ever
        if (ad->ready) {
            ShowAdIcon();
            co_return;
        }
    }
}

void QuelIconAds::ShowAdIcon() {
    ServerIconAD* fetcher = ServerIconAD::serverAdInstance.get();
    const IconAd* ad = fetcher ? fetcher->entry(indexOfAd) : nullptr;
    // Called too early, this goes back to waiting, and the routine calls here again once the icon
    // is ready.
    if (!ad || !ad->ready) {
        startRoutine(WaitForAdsToBeFetched());
        return;
    }
    if (auto* image = gameObject().getComponent<fl::Image>()) image->setSprite(ad->spriteRunTime);
    showingAd = true;
    if (auto* button = gameObject().getComponent<fl::Button>())
        button->addListener([self = fl::Ref<QuelIconAds>(this)] {
            if (QuelIconAds* slot = self.get()) slot->onclick();
        });
    show(true);
    // `fetcher` cannot be null here, since `ad` was found through it.
    fetcher->attachedObjects.emplace_back(&gameObject());
}

void QuelIconAds::onclick() {
    if (!showingAd) return;
    ServerIconAD* fetcher = ServerIconAD::serverAdInstance.get();
    if (const IconAd* ad = fetcher ? fetcher->entry(indexOfAd) : nullptr) ad->CallIcon();
}

} // namespace game
