/*
 * Runs banner, interstitial and rewarded ads through one component that outlives scene changes.
 * awake claims the shared instance, InitializeAds waits for a reachable device and gives the
 * service a completion handler, and that handler starts the first loads. From then on service
 * events come back through bind into the Handle methods, which apply the last banner request,
 * detach finished ads and load their successors. The instance and the ad objects are static, so
 * copies of the component share them, while the flags, the rotation counter and the reward
 * callbacks are kept per component.
 */
#include "game/ads/MobAdsNetwork.h"

#include "game/ads/AdUnitSettings.h"
#include "game/state/StoredKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdsService.h"
#include "platform/services/Device.h"
#include "platform/settings/Settings.h"

#include <utility>

namespace game {
namespace {

// Real seconds between initialisation attempts while offline.
constexpr float kOfflineRetrySeconds = 5.0f;

// Callers must test the result: it is null, with an error logged, when the run has no advertising
// service.
fl::AdsService* service() {
    fl::AdsService* s = fl::AdsService::current();
    if (!s) fl::log::error("MobAdsNetwork: no advertising service in this run");
    return s;
}

// A handler that reaches the adapter through a weak handle, so an event
// arriving after the adapter is gone does nothing.
template <class... A>
std::function<void(A...)> bind(MobAdsNetwork* self, void (MobAdsNetwork::*fn)(A...)) {
    // The parameter pack follows the handler: empty for HandleAdLoaded, `const std::string&` for
    // HandleAdFailedToLoad, so one template serves both event shapes. The handle is captured by
    // value and resolved again on each event.
    return [ref = fl::Ref<MobAdsNetwork>(self), fn](A... args) {
        if (MobAdsNetwork* a = ref.get()) (a->*fn)(args...);
    };
}

} // namespace

// Being set at construction, these values are in place before any described field can be written
// over them.
MobAdsNetwork::MobAdsNetwork() {
    const AdUnitSettings units = AdUnitSettings::current();
    BannerID = units.bannerUnit;
    RewardedVideoId = units.rewardedUnit;
    PackageName = units.packageName;
    InterstitialIds = units.interstitialUnits;
}

// LoadInterstitial is overloaded, so the cast is needed to pick the version without an argument.
// ShowRewardedAd takes callbacks and has no op.
void MobAdsNetwork::describe(fl::Describe<MobAdsNetwork>& d) {
    d.field("statusOfBanner", &MobAdsNetwork::statusOfBanner)
        .field("BannerID", &MobAdsNetwork::BannerID)
        .field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
        .field("PackageName", &MobAdsNetwork::PackageName)
        .field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
        .field("interstitialCounter", &MobAdsNetwork::interstitialCounter)
        .field("initialized", &MobAdsNetwork::initialized)
        .field("consentSet", &MobAdsNetwork::consentSet)
        .field("initializedCalled", &MobAdsNetwork::initializedCalled)
        .field("bannerUsed", &MobAdsNetwork::bannerUsed)
        .field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
        .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed)
        .op("InitializeAds", &MobAdsNetwork::InitializeAds)
        .op("showBanner", &MobAdsNetwork::showBanner)
        .op("HideBanner", &MobAdsNetwork::HideBanner)
        .op("ShowInterstitial", &MobAdsNetwork::ShowInterstitial)
        .op("LoadInterstitial", static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::LoadInterstitial))
        .op("loadBanner", &MobAdsNetwork::loadBanner)
        .op("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd)
        .op("RateUs", &MobAdsNetwork::RateUs);
}

// The first copy claims the static instance; a later one destroys its own object and returns
// before it touches the stored consent or the service.
void MobAdsNetwork::awake() {
    if (instance && instance.get() != this) {
        gameObject().world().destroy(gameObject());
        return;
    }
    instance = this;
    gameObject().world().dontDestroyOnLoad(gameObject());
    // The player answered the privacy question in an earlier launch: start
    // with that answer rather than waiting for a question not asked again.
    if (fl::prefs::hasKey(keys::ConsentSet)) {
        fl::log::info("MobAdsNetwork: initialising with the stored consent (", fl::prefs::getInt(keys::ConsentSet), ")");
        InitializeAds();
    }
}

void MobAdsNetwork::start() {
    if (instance.get() != this) return; // a later copy, on its way out
    if (instance->initialized) return;
    if (PackageName.empty()) fl::log::error("Enter a valid package name in inspector view!");
    else fl::log::info("Package Name IS :", PackageName);
}

// A later copy must leave early: the ad objects are static, so releasing them here would take away
// the live adapter's ads.
void MobAdsNetwork::onDestroy() {
    if (instance.get() != this) return;
    instance.reset();
    // The ad objects belong to this run's service; release them with it.
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
}

// Returns at once after a completed initialisation. While the device is unreachable it only
// schedules a retry; otherwise `initialized` is set by HandleInitializationComplete, not here.
void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    if (!fl::Device::reachable()) {
        if (!initialized) startRoutine(offlineRetry());
        return;
    }
    fl::AdsService* s = service();
    if (!s) return;
    // Consent is passed on before initialize, and only if an answer is stored: 1 passes true, 0
    // passes false, an absent key passes nothing.
    if (fl::prefs::hasKey(keys::ConsentSet)) s->setMediationConsent(fl::prefs::getInt(keys::ConsentSet) == 1);
    s->initialize(bind(this, &MobAdsNetwork::HandleInitializationComplete));
    s->setPauseAppInBackground(true);
}

// The flag is cleared before InitializeAds runs again, because a device that is still offline
// starts a new routine from there, and that one could stop at the guard if the flag were still
// set. This keeps the retries going until the device is reachable.
fl::Routine MobAdsNetwork::offlineRetry() {
    if (initializedCalled) co_return; // one retry pending at most
    initializedCalled = true;
    co_await fl::realSeconds(kOfflineRetrySeconds);
    initializedCalled = false;
    InitializeAds();
}

void MobAdsNetwork::HandleInitializationComplete() {
    LoadInterstitial(0);
    loadBanner();
    CreateAndLoadRewardedAd();
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // LoadInterstitial(0) bypasses the counter, so it is set to match: with three units the
    // rotation goes on to 1, then 2, then back to 0.
    interstitialCounter = 0;
}

// Consent is read anew for each request, so a changed answer counts from the next load on. With no
// stored answer getInt gives 0 and the extra is added.
fl::AdRequest MobAdsNetwork::CreateAdRequest() const {
    fl::AdRequest::Builder b;
    b.addKeyword("game");
    if (fl::prefs::getInt(keys::ConsentSet, 0) != 1) b.addExtra("npa", "1");
    return b.build();
}

// --- banner ---

void MobAdsNetwork::attachBannerHandlers(fl::BannerView& view) {
    view.events.loaded = bind(this, &MobAdsNetwork::HandleAdLoaded);
    view.events.failedToLoad = bind(this, &MobAdsNetwork::HandleAdFailedToLoad);
    view.events.opening = bind(this, &MobAdsNetwork::HandleAdOpened);
    view.events.closed = bind(this, &MobAdsNetwork::HandleAdClosed);
    view.events.leftApplication = bind(this, &MobAdsNetwork::HandleAdLeftApplication);
}

// The old view is destroyed before its pointer is replaced, and the handlers are attached before
// load so that no event of the new view can come ahead of them.
void MobAdsNetwork::loadBanner() {
    if (bannerView) bannerView->destroy();
    bannerView = fl::BannerView::create(BannerID, fl::AdSize::banner(), fl::AdPosition::Top);
    attachBannerHandlers(*bannerView);
    bannerView->load(CreateAdRequest());
}

// The request is recorded first. If a view exists but initialisation is unfinished, nothing is
// shown now, and HandleAdLoaded reads the recorded request later.
void MobAdsNetwork::showBanner() {
    statusOfBanner = BannerStatus::Show;
    if (!bannerView) loadBanner();
    else if (initialized) bannerView->show();
}

// Recording Hide matters even when nothing can be hidden yet: a banner still loading is then
// hidden by HandleAdLoaded.
void MobAdsNetwork::HideBanner() {
    statusOfBanner = BannerStatus::Hide;
    if (initialized && bannerView) bannerView->hide();
}

void MobAdsNetwork::HandleAdLoaded() {
    fl::log::info("HandleAdLoaded event received");
    // A banner that finishes loading follows the game's last request.
    if (statusOfBanner == BannerStatus::Hide) HideBanner();
    else showBanner();
}

void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
    fl::log::info("HandleFailedToReceiveAd event received with message: ", message);
}
void MobAdsNetwork::HandleAdOpened() { fl::log::info("HandleAdOpened event received"); }
void MobAdsNetwork::HandleAdClosed() { fl::log::info("HandleAdClosed event received"); }
void MobAdsNetwork::HandleAdLeftApplication() { fl::log::info("HandleAdLeftApplication event received"); }

// --- interstitial ---

void MobAdsNetwork::attachInterstitialHandlers(fl::InterstitialAd& ad) {
    ad.events.loaded = bind(this, &MobAdsNetwork::HandleInterstitialLoaded);
    ad.events.failedToLoad = bind(this, &MobAdsNetwork::HandleInterstitialFailedToLoad);
    ad.events.opening = bind(this, &MobAdsNetwork::HandleInterstitialOpened);
    ad.events.closed = bind(this, &MobAdsNetwork::HandleInterstitialClosed);
    ad.events.leftApplication = bind(this, &MobAdsNetwork::HandleInterstitialLeftApplication);
}

// The two overloads call each other without looping: the rotation returns on an empty list and
// otherwise passes an index inside it. With two units and a counter of 0, id 5 falls to the
// rotation, which loads unit 1.
void MobAdsNetwork::LoadInterstitial(int id) {
    // A negative index is out of range too (the rotation takes over), so
    // a bad scene or script value cannot read outside the list.
    if (id >= 0 && id < static_cast<int>(InterstitialIds.size())) {
        if (interstitial) interstitial->destroy();
        interstitial = fl::InterstitialAd::create(InterstitialIds[static_cast<std::size_t>(id)]);
        attachInterstitialHandlers(*interstitial);
        interstitial->load(CreateAdRequest());
    } else {
        LoadInterstitial();
    }
}

void MobAdsNetwork::LoadInterstitial() {
    if (InterstitialIds.empty()) return; // nothing to rotate through
    ++interstitialCounter;
    // The lower bound catches negative start values: -1 steps to 0 by itself, while -5 steps to -4
    // and is then set to 0.
    if (interstitialCounter >= static_cast<int>(InterstitialIds.size()) || interstitialCounter < 0)
        interstitialCounter = 0;
    LoadInterstitial(interstitialCounter);
}

// A call that finds nothing loaded shows nothing later either; the ad it requests waits for
// another call.
void MobAdsNetwork::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
    } else if (fl::Device::reachable() && initialized) {
        // Nothing to show now; the next unit loads for the next placement.
        LoadInterstitial();
    }
}

void MobAdsNetwork::HandleInterstitialLoaded() { fl::log::info("HandleInterstitialLoaded event received"); }

// No reload follows a failure, so a failing unit is not requested in a loop; a later
// ShowInterstitial moves the rotation on.
void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
    fl::log::info("HandleInterstitialFailedToLoad event received with message: ", message);
    if (interstitial) interstitial->events.detachAll();
}

void MobAdsNetwork::HandleInterstitialOpened() { fl::log::info("HandleInterstitialOpened event received"); }

// The closed ad loses its handlers first; the rotation then destroys it and loads the next unit in
// turn.
void MobAdsNetwork::HandleInterstitialClosed() {
    fl::log::info("HandleInterstitialClosed event received");
    if (interstitial) interstitial->events.detachAll();
    LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLeftApplication() {
    fl::log::info("HandleInterstitialLeftApplication event received");
}

// --- rewarded ---

void MobAdsNetwork::attachRewardedHandlers(fl::RewardedAd& ad) {
    ad.events.loaded = bind(this, &MobAdsNetwork::HandleRewardedAdLoaded);
    ad.events.failedToLoad = bind(this, &MobAdsNetwork::HandleRewardedAdFailedToLoad);
    ad.events.opening = bind(this, &MobAdsNetwork::HandleRewardedAdOpening);
    ad.events.failedToShow = bind(this, &MobAdsNetwork::HandleRewardedAdFailedToShow);
    ad.events.earnedReward = bind(this, &MobAdsNetwork::HandleUserEarnedReward);
    ad.events.closed = bind(this, &MobAdsNetwork::HandleRewardedAdClosed);
}

// The reward callbacks sit on the adapter, not on the ad, so they outlast this replacement.
void MobAdsNetwork::CreateAndLoadRewardedAd() {
    rewardedAd = fl::RewardedAd::create(RewardedVideoId);
    attachRewardedHandlers(*rewardedAd);
    rewardedAd->load(CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // Noted before the reload, which makes rewardedAd non-null and would let the log line appear
    // even when no ad had existed.
    const bool existed = rewardedAd != nullptr;
    if (fl::Device::reachable() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    if (failAction) failAction();
    if (existed) fl::log::info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::HandleRewardedAdLoaded() { fl::log::info("RewardedAdLoaded event received"); }

// The failed ad stays in place without handlers until a later load replaces it, such as the one in
// ShowRewardedAd.
void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
    if (rewardedAd) rewardedAd->events.detachAll();
    fl::log::info("RewardedAdFailedToLoad event received with message: ", message);
}

void MobAdsNetwork::HandleRewardedAdOpening() { fl::log::info("RewardedAdOpening event received"); }

// Here the caller's fail runs late, for an ad that was loaded but could not be presented.
void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
    if (rewardedAd) rewardedAd->events.detachAll();
    if (failAction) failAction();
    CreateAndLoadRewardedAd();
    fl::log::info("RewardedAdFailedToShow event received with message: ", message);
}

// Emptying successAction before the call means a repeated event finds nothing, and a grant that
// itself calls ShowRewardedAd can store a new callback that is not wiped afterwards.
void MobAdsNetwork::HandleUserEarnedReward() {
    // The service's reward event is the only grant, once per ad shown.
    if (auto grant = std::exchange(successAction, nullptr)) grant();
}

// Closing drops the fail callback without running it. A reward counts only if its event comes
// before this one.
void MobAdsNetwork::HandleRewardedAdClosed() {
    // Closed before its reward: what it promised is not given.
    successAction = nullptr;
    failAction = nullptr;
    if (rewardedAd) rewardedAd->events.detachAll();
    CreateAndLoadRewardedAd();
    fl::log::info("RewardedAdClosed event received");
}

// Each level of the configuration is checked for presence and type before it is read, so a
// malformed entry leaves `page` empty and ends at the error.
void MobAdsNetwork::RateUs() {
    std::string page;
    if (fl::Engine::has()) {
        const fl::Json& c = fl::Engine::current().config();
        if (c.is_object() && c.contains("store") && c["store"].is_object() && c["store"].contains("detailsPage") &&
            c["store"]["detailsPage"].is_string())
            page = c["store"]["detailsPage"].get<std::string>();
    }
    if (page.empty() || PackageName.empty()) {
        fl::log::error("MobAdsNetwork: RateUs needs store.detailsPage and a package name");
        return;
    }
    // Nothing is put between the two parts, so store.detailsPage must end exactly where the
    // package name begins.
    fl::Device::openUrl(page + PackageName);
}

} // namespace game
