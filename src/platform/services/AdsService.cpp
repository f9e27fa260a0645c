/*
 * Simulates an ad network in-process. A load, show, close or click decides its outcome at once,
 * then queues a closure with a due time in `pending_`; update() runs the closures that are due,
 * and deliver() hands events to the ad if it still exists. At most one full-screen ad is up, owned
 * by `showing_`, and the engine clock is held for as long as it is. Banners are tracked by weak
 * pointers, so the game decides how long they live. The renderer pulls its layout from adViews(),
 * and adTap() tests input against that same layout.
 */
#include "platform/services/AdsService.h"

#include "platform/core/Engine.h"
#include "platform/core/ConfigProblems.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/BannerView.h"
#include "platform/services/Device.h"

#include <algorithm>
#include <filesystem>

namespace fl {
namespace {

// Not an owner: the constructor sets it and the destructor clears it, so it is null whenever no
// service is registered.
AdsService* currentService = nullptr;

// A full-screen ad's controls, in points (pixels at scale 1).
constexpr float kMinControlPixels = 48.0f;
constexpr float kCloseButtonPoints = 48.0f;
constexpr float kControlMarginPoints = 12.0f;
constexpr float kActionWidthPoints = 320.0f;
constexpr float kActionHeightPoints = 64.0f;
constexpr float kActionBottomPoints = 40.0f;
constexpr const char* kActionLabel = "INSTALL";

// A missing key gives the fallback silently; a wrong type or a value outside low..high is reported
// first. Both bounds are allowed: a fillRate of 1 is kept, 1.5 is reported and replaced.
double number(const Json& o, const char* key, double fallback, double low, double high) {
    if (!o.contains(key)) return fallback;
    if (o[key].is_number()) {
        const double v = o[key].get<double>();
        if (v >= low && v <= high) return v;
    }
    configProblem(log::concat("product settings: ads.", key, " should be a number from ",
                              shortFloat(static_cast<float>(low)), " to ", shortFloat(static_cast<float>(high)),
                              "; using ", shortFloat(static_cast<float>(fallback))));
    return fallback;
}

// Creative pictures live under assets/; anything else in the settings is
// refused so the renderer is never pointed outside the game's data.
std::string picturePath(const Json& c, const char* key, const std::string& dataDir) {
    if (!c.contains(key)) return {};
    if (!c[key].is_string()) {
        configProblem(log::concat("product settings: ads.creatives: \"", key, "\" should be a path under assets/"));
        return {};
    }
    const std::string rel = c[key].get<std::string>();
    const std::filesystem::path p(rel);
    // Parts are compared whole, so "assets/a..b.png" passes while "assets/../x.png" is refused
    // although it has the right prefix.
    const bool inside = !p.is_absolute() && rel.rfind("assets/", 0) == 0 &&
                        std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
    if (!inside) {
        configProblem(log::concat("product settings: ads.creatives: '", rel, "' is not a path under assets/; not used"));
        return {};
    }
    const std::string full = dataDir.empty() ? rel : dataDir + "/" + rel;
    std::error_code ec;
    // The error_code overload keeps a file system error from throwing; such a path counts as
    // missing.
    if (!std::filesystem::is_regular_file(full, ec)) {
        log::warning("ads: creative picture ", full, " is missing; its ad is drawn without it");
        return {};
    }
    return full;
}

} // namespace

// Starts from the defaults and passes each member's own default as the fallback. The store page is
// read before "ads" is looked at, so it is kept even when "ads" is absent or malformed.
AdsSettings AdsSettings::fromConfig(const Json& config, const std::string& dataDir) {
    AdsSettings s;
    if (config.is_object() && config.contains("store") && config["store"].is_object() &&
        config["store"].contains("detailsPage") && config["store"]["detailsPage"].is_string())
        s.storePage = config["store"]["detailsPage"].get<std::string>();
    if (!config.is_object() || !config.contains("ads")) return s;
    const Json& a = config["ads"];
    if (!a.is_object()) {
        configProblem("product settings: \"ads\" should be an object; using defaults");
        return s;
    }
    s.initLatencySeconds = number(a, "initLatencySeconds", s.initLatencySeconds, 0, 600);
    s.loadLatencySeconds = number(a, "loadLatencySeconds", s.loadLatencySeconds, 0, 600);
    s.fillRate = number(a, "fillRate", s.fillRate, 0, 1);
    s.headlessCloseSeconds = number(a, "headlessCloseSeconds", s.headlessCloseSeconds, 0, 3600);
    s.rewardSeconds = number(a, "rewardSeconds", s.rewardSeconds, 0, 3600);
    if (a.contains("creatives")) {
        if (!a["creatives"].is_array()) {
            configProblem("product settings: ads.creatives should be an array");
        } else {
            for (const auto& c : a["creatives"]) {
                if (!c.is_object()) {
                    configProblem("product settings: ads.creatives: each entry is an object");
                    continue;
                }
                // An entry with a missing title, package or picture is still added, with that
                // member left empty, so it takes its turn in the rotation.
                AdCreative cr;
                if (c.contains("title") && c["title"].is_string()) cr.title = c["title"].get<std::string>();
                if (c.contains("package") && c["package"].is_string()) cr.package = c["package"].get<std::string>();
                cr.bannerImage = picturePath(c, "banner", dataDir);
                cr.fullScreenImage = picturePath(c, "fullScreen", dataDir);
                s.creatives.push_back(std::move(cr));
            }
        }
    }
    return s;
}

// Registers itself both for the ad objects and for the renderer. The newest service wins,
// replacing an earlier one that is still alive.
AdsService::AdsService(AdsSettings settings, std::uint64_t seed, bool headless)
    : settings_(std::move(settings)), headless_(headless), random_(seed ^ 0x5eedadULL) {
    currentService = this;
    AdViewSource::current() = this;
}

// Clears a registration only if it is still this service's own, so a successor built before this
// one is destroyed stays current. Lowering `alive_` tells an update() still on the stack to stop.
AdsService::~AdsService() {
    *alive_ = false;
    if (currentService == this) currentService = nullptr;
    if (AdViewSource::current() == this) AdViewSource::current() = nullptr;
}

AdsService* AdsService::current() { return currentService; }

// Real time is used because the game's clock is held while a full-screen ad is up. With no engine
// this is 0, so only events posted without a delay come due.
double AdsService::now() const { return Engine::has() ? Engine::current().clock().realtimeSinceStartup : 0.0; }

// Nothing runs here: the closure waits for an update(), which keeps handlers out of the call that
// caused them. The sequence number keeps posting order among equal due times.
void AdsService::post(double delay, std::function<void()> fire) {
    pending_.push_back({now() + std::max(0.0, delay), nextSeq_++, std::move(fire)});
}

// The locked pointer keeps the ad alive until its handler returns, even if the handler drops the
// game's last reference. The trace record is written first, whether or not a handler is attached.
void AdsService::deliver(const std::weak_ptr<AdObject>& weak, const char* event, std::function<void(AdObject&)> fire,
                         Json extra) {
    auto ad = weak.lock();
    if (!ad || ad->destroyed_) return;
    Json rec{{"call", std::string(adFormatName(ad->format_)) + "." + event}, {"unit", ad->unit_}};
    for (auto& [k, v] : extra.items()) rec[k] = v;
    Trace::write("ads", std::move(rec));
    fire(*ad);
}

void AdsService::initialize(std::function<void()> onComplete) {
    Trace::write("ads", Json{{"call", "initialize"}});
    post(settings_.initLatencySeconds, [this, onComplete = std::move(onComplete)] {
        // Set before the callback, so that initialized() is already true inside it.
        initialized_ = true;
        Trace::write("ads", Json{{"call", "initialize.complete"}});
        if (onComplete) onComplete();
    });
}

void AdsService::setMediationConsent(bool consent) {
    mediationConsent_ = consent;
    Trace::write("ads", Json{{"call", "mediation.consent"}, {"consent", consent}});
}

// Uses the call to drop banners that no longer exist. Order matters: visibleBanner() and adTap()
// search from the back, so the banner tracked last comes first.
void AdsService::track(const std::shared_ptr<BannerView>& banner) {
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    banners_.push_back(banner);
}

// Success, failure reason and creative are all settled here; only the news of them is delayed.
// Losing the network after this call therefore does not change the result.
void AdsService::load(AdObject& ad, const AdRequest& request) {
    Trace::write("ads", Json{{"call", std::string(adFormatName(ad.format_)) + ".load"},
                             {"unit", ad.unit_},
                             {"extras", request.extrasJson()}});
    if (ad.destroyed_) {
        log::warning("ads: ", adFormatName(ad.format_), ".load on a destroyed ad; ignored");
        return;
    }
    // Makes the result of any earlier load stale. After two quick loads the ad is at generation 2,
    // so the first result, carrying 1, is dropped on arrival and only the second is reported.
    const std::uint64_t generation = ++ad.generation_;
    ad.loaded_ = false;
    std::string failure;
    // Drawn before the network check, so each load of a live ad uses exactly one number and being
    // offline does not shift later outcomes for the same seed.
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    // The draw lies in [0, 1), so a fillRate of 1 never gives "No fill" and 0 always does. At 0.25
    // a draw of 0.1 is filled and one of 0.25 is not.
    if (!Device::reachable()) failure = "Network error: no internet connection";
    else if (draw >= settings_.fillRate) failure = "No fill";
    AdCreative creative;
    if (failure.empty() && !settings_.creatives.empty()) {
        // Creatives take turns: with three listed, successful loads get 0, 1, 2, 0. Failed loads
        // do not use up a turn. With none listed the ad still loads, with an empty creative.
        creative = settings_.creatives[nextCreative_ % settings_.creatives.size()];
        ++nextCreative_;
    }
    std::weak_ptr<AdObject> weak = ad.weak_from_this();
    post(settings_.loadLatencySeconds, [this, weak, generation, failure, creative] {
        auto a = weak.lock();
        if (!a || a->destroyed_ || a->generation_ != generation) return; // replaced or released meanwhile
        if (failure.empty()) {
            a->loaded_ = true;
            a->creative_ = creative;
            // The handler is copied before it is called, because it may detach itself; assigning
            // nullptr to the member would otherwise destroy the function while it runs. The other
            // events do the same.
            deliver(weak, "loaded", [](AdObject& o) { if (auto f = o.events.loaded) f(); });
        } else {
            deliver(weak, "failedToLoad", [failure](AdObject& o) { if (auto f = o.events.failedToLoad) f(failure); },
                    Json{{"message", failure}});
        }
    });
}

// The flags are set before `showing_` is released, since that may be the last reference to the ad.
// No `closed` follows, because deliver() skips destroyed ads.
void AdsService::destroy(AdObject& ad) {
    ad.destroyed_ = true;
    ad.loaded_ = false;
    if (showing_.get() == &ad) {
        showing_.reset();
        holdGame(false);
    }
}

void AdsService::holdGame(bool held) {
    // A full-screen ad is a screen of its own: the game under it stands
    // still and is silent (the audio module follows the clock's hold) and
    // goes on exactly as it was once the ad is gone.
    if (Engine::has()) Engine::current().clock().held = held;
}

void AdsService::showBanner(BannerView& banner) {
    Trace::write("ads", Json{{"call", "banner.show"}, {"unit", banner.unit()}});
    banner.hidden_ = false;
}

void AdsService::hideBanner(BannerView& banner) {
    Trace::write("ads", Json{{"call", "banner.hide"}, {"unit", banner.unit()}});
    banner.hidden_ = true;
}

// The loaded check comes first, and showing clears the flag, so showing the same ad twice without
// a new load is refused as not loaded.
void AdsService::showFullScreen(AdObject& ad) {
    const std::string format = adFormatName(ad.format_);
    Trace::write("ads", Json{{"call", format + ".show"}, {"unit", ad.unit_}});
    std::weak_ptr<AdObject> weak = ad.weak_from_this();
    std::string refusal;
    if (!ad.isLoaded()) refusal = "The ad is not loaded";
    else if (showing_) refusal = "Another ad is showing";
    if (!refusal.empty()) {
        // Only rewarded ads have an event for a refused show; for an interstitial the log line is
        // the only sign. The event is posted, so it arrives in a later pass and not inside the
        // show call.
        if (ad.format_ == AdFormat::Rewarded) {
            post(0, [this, weak, refusal] {
                deliver(weak, "failedToShow", [refusal](AdObject& o) { if (auto f = o.events.failedToShow) f(refusal); },
                        Json{{"message", refusal}});
            });
        } else {
            log::warning("ads: ", format, ".show: ", refusal, "; nothing shown");
        }
        return;
    }
    ad.loaded_ = false; // a full-screen ad is used up by showing it
    // Shared ownership keeps the ad alive on screen even if the game lets go of it meanwhile.
    showing_ = ad.shared_from_this();
    shownAt_ = now();
    holdGame(true);
    // Ties the headless timer to this showing. If showing 1 is closed early and showing 2 starts
    // before the first timer fires, that timer finds token 2 instead of 1 and leaves the new ad
    // alone.
    const std::uint64_t token = ++showToken_;
    post(0, [this, weak] { deliver(weak, "opening", [](AdObject& o) { if (auto f = o.events.opening) f(); }); });
    if (headless_) {
        // No player to press close: close it as one would, after a while.
        post(settings_.headlessCloseSeconds, [this, token] {
            if (showing_ && showToken_ == token) closeFullScreen();
        });
    }
}

// Shared by the close button, the back key and the headless timer; does nothing when no ad is up.
// The events hold weak pointers, so a game that wants the reward must keep its own reference to
// the ad.
void AdsService::closeFullScreen() {
    if (!showing_) return;
    std::shared_ptr<AdObject> ad = std::move(showing_);
    showing_.reset();
    holdGame(false);
    std::weak_ptr<AdObject> weak = ad;
    // The small tolerance absorbs rounding in the time difference. With rewardSeconds at 1,
    // closing after 0.4 s gives only `closed`; closing after 1 s gives `earnedReward` and then
    // `closed`.
    const bool earned = ad->format_ == AdFormat::Rewarded && now() - shownAt_ + 1e-9 >= settings_.rewardSeconds;
    if (earned)
        post(0, [this, weak] { deliver(weak, "earnedReward", [](AdObject& o) { if (auto f = o.events.earnedReward) f(); }); });
    post(0, [this, weak] { deliver(weak, "closed", [](AdObject& o) { if (auto f = o.events.closed) f(); }); });
}

void AdsService::clickCreative(AdObject& ad) {
    std::weak_ptr<AdObject> weak = ad.weak_from_this();
    // A full-screen ad already reported `opening` when it was shown, so only a banner reports it
    // on a click.
    if (ad.format_ == AdFormat::Banner)
        post(0, [this, weak] { deliver(weak, "opening", [](AdObject& o) { if (auto f = o.events.opening) f(); }); });
    post(0, [this, weak] {
        deliver(weak, "leftApplication", [](AdObject& o) { if (auto f = o.events.leftApplication) f(); });
    });
    if (!ad.creative_.package.empty() && !settings_.storePage.empty())
        Device::openUrl(settings_.storePage + ad.creative_.package);
}

// The result is not an owning pointer: the banner belongs to the game, so use it at once and do
// not store it.
const BannerView* AdsService::visibleBanner() const {
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it)
        if (auto b = it->lock(); b && b->isVisible()) return b.get();
    return nullptr;
}

std::vector<AdViewDraw> AdsService::adViews(const AdScreen& screen) const {
    std::vector<AdViewDraw> out;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    if (const BannerView* b = visibleBanner()) {
        AdViewDraw d;
        d.kind = AdViewKind::Banner;
        d.image = b->creative().bannerImage;
        d.title = b->creative().title;
        // Example: a 320 x 50 banner at scale 3 on a 1080 x 1920 screen is 960 x 150 pixels, at x
        // = 60 and, when not at the top, y = 1770.
        const float bw = static_cast<float>(b->size().width) * screen.scale;
        const float bh = static_cast<float>(b->size().height) * screen.scale;
        d.frame = {(w - bw) * 0.5f, b->position() == AdPosition::Top ? 0.0f : h - bh, bw, bh};
        out.push_back(std::move(d));
    }
    // Added after the banner, because the list runs back to front and the ad must cover it.
    if (showing_) {
        AdViewDraw d;
        d.kind = showing_->format_ == AdFormat::Rewarded ? AdViewKind::Rewarded : AdViewKind::Interstitial;
        d.image = showing_->creative_.fullScreenImage;
        d.title = showing_->creative_.title;
        d.frame = {0, 0, w, h};
        // Points, but never smaller than a fingertip in pixels.
        const float size = std::max(kMinControlPixels, kCloseButtonPoints * screen.scale);
        const float margin = kControlMarginPoints * screen.scale;
        // At scale 3 on a 1080-pixel-wide screen the button is 144 pixels with a margin of 36, so
        // x = 900 and y = 36. At scale 0.5 the 48-pixel minimum replaces the computed 24.
        d.closeButton = {w - size - margin, margin, size, size};
        // Narrow screens shrink the button to leave a margin on both sides. At scale 3 on 1080 x
        // 1920 it is 960 x 192 at (60, 1608).
        const float aw = std::min(w - 2 * margin, kActionWidthPoints * screen.scale);
        const float ah = std::max(kMinControlPixels, kActionHeightPoints * screen.scale);
        d.action = {(w - aw) * 0.5f, h - ah - kActionBottomPoints * screen.scale, aw, ah};
        d.actionLabel = kActionLabel;
        out.push_back(std::move(d));
    }
    return out;
}

// Walks the views front to back, so a banner under a full-screen ad cannot be hit. A tap that
// misses the banner returns false and goes on to the game.
bool AdsService::adTap(float x, float y, const AdScreen& screen) {
    const auto views = adViews(screen);
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (it->kind != AdViewKind::Banner) {
            // A full-screen ad takes every tap while it is up, but only its
            // two buttons do anything: a stray tap never leaves the game.
            if (it->closeButton.contains(x, y)) closeFullScreen();
            else if (it->action.contains(x, y) && showing_) clickCreative(*showing_);
            return true;
        }
        if (it->frame.contains(x, y)) {
            // The drawn view does not say which banner it came from, so the search is repeated in
            // the order visibleBanner() uses and finds the same one.
            for (auto b = banners_.rbegin(); b != banners_.rend(); ++b)
                if (auto v = b->lock(); v && v->isVisible()) { clickCreative(*v); break; }
            return true;
        }
    }
    return false;
}

// Takes the same path as the close button, so backing out of a rewarded ad too early earns
// nothing. A banner alone does not take the key.
bool AdsService::adBack() {
    if (!showing_) return false;
    closeFullScreen();
    return true;
}

// Due entries are moved out before any of them runs, because handlers may post and so change
// `pending_`. Whatever a handler posts waits for a later update, even with no delay.
void AdsService::update(float) {
    const double t = now();
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= t + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Oldest due time first, then posting order, so `earnedReward` stays ahead of the `closed`
    // posted right after it.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // A handler may destroy this service. The weak pointer and `due` are locals, so the loop can
    // notice that and return without touching a member; the remaining events are dropped.
    std::weak_ptr<bool> alive = alive_;
    for (auto& p : due) {
        if (auto a = alive.lock(); !a || !*a) return;
        try {
            p.fire();
        } catch (const std::exception& e) {
            // A game handler that throws ends that handler only.
            log::error("ads: an event handler failed: ", e.what());
        }
    }
}

// Waiting events are dropped without being fired, and an ad that is up goes away without `closed`.
// The clock is released so the game is not left frozen.
void AdsService::shutdown() {
    pending_.clear();
    if (showing_) holdGame(false);
    showing_.reset();
}

} // namespace fl
