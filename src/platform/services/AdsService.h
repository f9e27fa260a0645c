#pragma once
// The engine's advertising service: initialisation, banner, interstitial and
// rewarded ads, and the mediation consent flag, as a mobile ads SDK offers
// them. Its ads are house ads (the maker's other games) listed in the
// product settings; loads and events arrive later, on the main thread, in
// the service's update pass, after set delays of real time, and fail at a
// set rate, so tests can make them late or missing. Every call and every
// event is an `ads` trace record ({"call": "banner.load", "unit": ...,
// "extras": {...}}, {"call": "interstitial.closed", ...}).
//
// Product settings, "ads" object (all optional):
//   initLatencySeconds    initialise -> complete, real seconds (0.3)
//   loadLatencySeconds    load -> loaded or failedToLoad, real seconds (0.5)
//   fillRate              share of loads that succeed, 0..1 (1)
//   headlessCloseSeconds  headless runs close a full-screen ad after this
//                         many real seconds, as a player would (2)
//   rewardSeconds         a rewarded ad shown this long earns its reward (1)
//   creatives             [{"title", "package", "banner", "fullScreen"}]:
//                         pictures are paths under assets/
// Clicking a banner, or a full-screen ad's call-to-action button, opens
// store.detailsPage + the creative's package. While a full-screen ad is up
// the engine's clock is held (game time stands still, audio is silent).
#include "platform/core/Json.h"
#include "platform/core/Subsystem.h"
#include "platform/services/AdObject.h"
#include "platform/services/AdViews.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace fl {

class BannerView;

struct AdsSettings {
    double initLatencySeconds = 0.3;
    double loadLatencySeconds = 0.5;
    double fillRate = 1.0;
    double headlessCloseSeconds = 2.0;
    double rewardSeconds = 1.0;
    std::vector<AdCreative> creatives;
    std::string storePage; // details page address, the package is appended
    // Bad values are reported once and replaced by defaults; picture paths
    // are resolved under `dataDir`.
    static AdsSettings fromConfig(const Json& productConfig, const std::string& dataDir);
};

class AdsService final : public Subsystem, public AdViewSource {
public:
    AdsService(AdsSettings settings, std::uint64_t seed, bool headless);
    ~AdsService() override;

    static AdsService* current();

    // SDK-level calls.
    void initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }
    void setPauseAppInBackground(bool pause) { pauseInBackground_ = pause; }
    bool pauseAppInBackground() const { return pauseInBackground_; }
    // The second network's GDPR consent flag, handed on with every request.
    void setMediationConsent(bool consent);
    std::optional<bool> mediationConsent() const { return mediationConsent_; }

    // Used by the ad objects.
    void track(const std::shared_ptr<BannerView>& banner);
    void load(AdObject& ad, const AdRequest& request);
    void destroy(AdObject& ad);
    void showBanner(BannerView& banner);
    void hideBanner(BannerView& banner);
    void showFullScreen(AdObject& ad);

    // The player's side of a full-screen ad.
    bool fullScreenShowing() const { return showing_ != nullptr; }
    void closeFullScreen();
    void clickCreative(AdObject& ad);

    // AdViewSource
    std::vector<AdViewDraw> adViews(const AdScreen& screen) const override;
    bool adTap(float x, float y, const AdScreen& screen) override;
    bool adBack() override;

    // Subsystem
    const char* name() const override { return "ads"; }
    void update(float dt) override;
    void shutdown() override;

    const AdsSettings& settings() const { return settings_; }
    std::size_t pendingEvents() const { return pending_.size(); }

private:
    struct Pending {
        double due;
        std::uint64_t seq;
        std::function<void()> fire;
    };
    void post(double delay, std::function<void()> fire);
    // Fires `which` of `ad` with a trace record, if the ad is still live.
    void deliver(const std::weak_ptr<AdObject>& ad, const char* event, std::function<void(AdObject&)> fire,
                 Json extra = Json::object());
    const BannerView* visibleBanner() const;
    void holdGame(bool held);
    double now() const;

    AdsSettings settings_;
    bool headless_;
    std::mt19937_64 random_;
    std::vector<Pending> pending_;
    std::uint64_t nextSeq_ = 0;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::shared_ptr<AdObject> showing_;
    double shownAt_ = 0;
    std::uint64_t showToken_ = 0;
    std::size_t nextCreative_ = 0;
    bool initialized_ = false;
    bool pauseInBackground_ = false;
    std::optional<bool> mediationConsent_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace fl
