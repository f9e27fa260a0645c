/*
 * The list fetch and the icon downloads run as routines that poll a shared Exchange until the HTTP
 * callback fills it. awake() starts GetRequest, which hands a good body to takeReply; that filters
 * and stores the list, starts one GetTextureForAds per shown entry, then raises adsFetched and
 * switches slots on. Icons finish later, in whatever order their replies come, and each marks its
 * own entry ready, which ShowAdIcon checks before drawing. The icon routines keep an index into
 * fetchedAds across their wait, so the vector must not shrink or be reordered once they have
 * started.
 */
#include "game/crosspromo/ServerIconAD.h"

#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/IconReply.h"
#include "game/crosspromo/QuelIconAds.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Device.h"
#include "platform/services/HttpClient.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <memory>

namespace game {
namespace {

// Real seconds the back key rests after switching scenes.
constexpr double kBackKeyRest = 1.0;

// A request in flight; the reply lands here on the main thread, so a
// fetcher removed meanwhile leaves the reply to nobody.
struct Exchange {
    // Raised only after `response` is stored, so a waiter that sees true can read the complete
    // reply.
    bool done = false;
    fl::HttpResponse response;
};

// Returns at once, before the reply is in; the caller waits on `done`. The size cap is a parameter
// because the list and the icons have different limits in the settings.
std::shared_ptr<Exchange> send(const std::string& url, std::size_t maxBytes) {
    const CrossPromoSettings settings = CrossPromoSettings::current();
    fl::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = settings.timeoutSeconds;
    request.maxResponseBytes = maxBytes;
    auto exchange = std::make_shared<Exchange>();
    // The callback holds its own share of the exchange, so a reply that comes after the asking
    // routine is gone still writes to live memory.
    fl::HttpClient::send(std::move(request), [exchange](const fl::HttpResponse& r) {
        exchange->response = r;
        exchange->done = true;
    });
    return exchange;
}

// A transport error has its own text and wins; without one the status is the reason, as in "status
// 404".
std::string failureOf(const fl::HttpResponse& r) {
    return r.error.empty() ? "status " + std::to_string(r.status) : r.error;
}

} // namespace

// The settings are read here once. awake() passes GetRequest a copy of the address, so changing
// fetchURL later does not redirect a fetch already running.
ServerIconAD::ServerIconAD() : fetchURL(CrossPromoSettings::current().fetchURL) {}

void ServerIconAD::describe(fl::Describe<ServerIconAD>& d) {
    d.field("fetchedAds", &ServerIconAD::fetchedAds)
        .field("showIcon", &ServerIconAD::showIcon)
        .field("indexToShow", &ServerIconAD::indexToShow)
        .field("adsFetched", &ServerIconAD::adsFetched)
        .field("waitTime", &ServerIconAD::waitTime)
        .field("fetchURL", &ServerIconAD::fetchURL)
        .field("AdsPanel", &ServerIconAD::AdsPanel)
        .field("iconsPlacements", &ServerIconAD::iconsPlacements)
        .field("attachedObjects", &ServerIconAD::attachedObjects)
        .field("lastEscape", &ServerIconAD::lastEscape)
        .field("moreGamesButton", &ServerIconAD::moreGamesButton)
        .field("switchSceneOnBack", &ServerIconAD::switchSceneOnBack)
        .field("scenesWithOwnBackKey", &ServerIconAD::scenesWithOwnBackKey)
        .op("MoreGamesClicked", &ServerIconAD::MoreGamesClicked)
        .op("CancelMoreGames", &ServerIconAD::CancelMoreGames)
        .op("ShowAdsPanel", &ServerIconAD::ShowAdsPanel)
        .op("HideAdsPanel", &ServerIconAD::HideAdsPanel)
        .op("SwitchScene", &ServerIconAD::SwitchScene)
        .op("ShowAdIcon", &ServerIconAD::ShowAdIcon);
}

// A later copy leaves before it touches the slots or starts a request, so only the instance that
// holds serverAdInstance fetches.
void ServerIconAD::awake() {
    if (serverAdInstance && serverAdInstance.get() != this) {
        gameObject().world().destroy(gameObject());
        return;
    }
    serverAdInstance = this;
    gameObject().world().dontDestroyOnLoad(gameObject());
    // Slots stay hidden until takeReply() knows how many entries there are; if the fetch ends
    // without a list they are never switched on here.
    for (auto& slot : iconsPlacements)
        if (slot) slot->setActive(false);
    // Screen-space canvases need no camera here: the interface is drawn
    // over whichever camera renders last.
    startRoutine(GetRequest(fetchURL));
}

// The test keeps a copy turned away by awake() from clearing the reference to the live instance.
void ServerIconAD::onDestroy() {
    if (serverAdInstance.get() == this) serverAdInstance.reset();
}

void ServerIconAD::update() {
    if (!switchSceneOnBack || !fl::Input::getKeyDown("Escape")) return;
    const std::string& scene = fl::Engine::current().scenes().activeSceneName();
    // Tested before the clock, so a press in one of these scenes does not restart the rest period.
    if (std::find(scenesWithOwnBackKey.begin(), scenesWithOwnBackKey.end(), scene) != scenesWithOwnBackKey.end()) return;
    const double now = fl::Time::realtimeSinceStartup();
    // An ignored press leaves lastEscape alone. After a handled press at 5.0 s, one at 5.8 is
    // dropped (0.8 s) and one at 6.2 works (1.2 s), even though 5.8 was only 0.4 s earlier.
    if (now - lastEscape <= kBackKeyRest) return;
    lastEscape = now;
    SwitchScene();
}

// The address is taken by value so that the routine's own frame owns it across the waits; a
// reference could outlive the caller's string.
fl::Routine ServerIconAD::GetRequest(std::string uri) {
    if (uri.empty()) {
        fl::log::info("cross-promotion: no list address is set; no promoted games this run");
        co_return;
    }
    if (std::string why; !fl::HttpClient::allowedUrl(uri, why)) {
        // Trying again would be refused again: say so once and stop.
        fl::log::error("cross-promotion: the list address is refused (", why, "); no promoted games this run");
        co_return;
    }
    // Left only by a 200 reply. A body that takeReply() rejects also ends the loop, since asking
    // again would most likely bring the same list.
    for (;;) {
        if (fl::Device::reachable()) {
            auto exchange = send(uri, CrossPromoSettings::current().maxReplyBytes);
            // The routine's own `exchange` keeps the reply alive; the
            // predicate only looks (see until() in Routine.h).
            co_await fl::until([e = exchange.get()] { return e->done; });
            const fl::HttpResponse& reply = exchange->response;
            fl::log::info("cross-promotion: status ", reply.status);
            if (reply.error.empty() && reply.status == 200) {
                takeReply(reply.body);
                co_return;
            }
            fl::log::info("webRequest.isNetworkError ", failureOf(reply));
        }
        // Offline or failed: the same growing rest, so a dead service is
        // not asked again in a tight loop.
        co_await fl::seconds(static_cast<float>(waitTime));
        growWaitTime();
    }
}

// A body that does not parse returns before fetchedAds, adsFetched or any slot has changed.
void ServerIconAD::takeReply(const std::string& body) {
    std::string why;
    auto ads = parseIconReply(body, why);
    if (!ads) {
        fl::log::warning("cross-promotion: the reply is not a list of promoted games (", why,
                         "); no promoted games this run");
        return;
    }
    fl::log::info("cross-promotion: ", ads->size(), " promoted games in the reply");
    // Dropping comes before the cap so that dropped entries use up no places: of 120 listed games
    // with 30 dropped, the other 90 all stay.
    dropUnshownIcons(*ads, fl::Device::packageName());
    if (ads->size() > kMostListedGames) {
        fl::log::info("cross-promotion: keeping the first ", kMostListedGames, " of ", ads->size(), " promoted games");
        ads->resize(kMostListedGames);
    }
    // Must be stored before shownEntries() runs, because that checks each slot's index against
    // fetchedAds.size().
    fetchedAds = std::move(*ads);
    // Only the icons a slot shows are downloaded and kept: a long list
    // costs one request per slot, not one per game.
    for (const std::size_t i : shownEntries()) {
        fl::log::info("fetched ", i);
        startRoutine(GetTextureForAds(i));
    }
    // Says that the list is settled, not that icons are there: it is also true for a list left
    // empty by the filter, and each icon has its own `ready`.
    adsFetched = true;
    // Slots are switched on by position. With 3 entries and 5 slots, slots 0 to 2 appear and 3 and
    // 4 stay hidden.
    const std::size_t shown = std::min(fetchedAds.size(), iconsPlacements.size());
    for (std::size_t i = 0; i < shown; ++i)
        if (iconsPlacements[i]) iconsPlacements[i]->setActive(true);
    if (fetchedAds.empty() && AdsPanel) AdsPanel->setActive(false);
}

// With 5 entries and slots asking for 0, 2, 2 and 7, the result is 0 and 2: the repeat is
// downloaded once and 7 is past the end.
std::vector<std::size_t> ServerIconAD::shownEntries() const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < iconsPlacements.size(); ++i) {
        const fl::GameObject* slot = iconsPlacements[i].get();
        if (!slot) continue;
        const QuelIconAds* icon = slot->getComponent<QuelIconAds>();
        // A slot object without a QuelIconAds component stands for the entry at its own position.
        const int index = icon ? icon->indexOfAd : static_cast<int>(i);
        if (index < 0 || static_cast<std::size_t>(index) >= fetchedAds.size()) continue;
        if (std::find(out.begin(), out.end(), static_cast<std::size_t>(index)) == out.end())
            out.push_back(static_cast<std::size_t>(index));
    }
    return out;
}

// Each failure path returns with `ready` still false, and nothing here tries the icon again.
// `index` must be valid at the start; shownEntries() gives only such indexes.
fl::Routine ServerIconAD::GetTextureForAds(std::size_t index) {
    // One copy of the settings serves the whole routine, so the byte limit before the wait and the
    // pixel limit after it belong together.
    const CrossPromoSettings settings = CrossPromoSettings::current();
    auto exchange = send(fetchedAds[index].image_link, settings.maxImageBytes);
    co_await fl::until([e = exchange.get()] { return e->done; });
    const fl::HttpResponse& reply = exchange->response;
    if (!reply.error.empty() || reply.status != 200) {
        fl::log::info("www.isNetworkError || www.isHttpError ", failureOf(reply));
        co_return;
    }
    std::string error;
    // This is a view into reply.body, not a copy; `exchange` must stay alive until decode() has
    // read it.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(reply.body.data());
    fl::TexturePtr image = fl::Texture::decode({bytes, reply.body.size()}, error, settings.maxIconPixels);
    if (!image) {
        fl::log::warning("cross-promotion: icon ", index, " is not a usable image (", error, ")");
        co_return;
    }
    // Looked up after the wait, so no reference into the vector is held while other code runs.
    IconAd& ad = fetchedAds[index];
    ad.myTexture = fl::Texture::fromPixels(image->width(), image->height(), image->pixels());
    ad.myTexture->setSource(ad.image_link);
    ad.spriteRunTime = fl::Sprite::of(ad.myTexture);
    // Set last, when texture and sprite are both in place, because ShowAdIcon() uses the sprite as
    // soon as it sees this flag.
    ad.ready = true;
}

// The pointer leads into fetchedAds and is good only until that vector is next assigned or
// resized.
IconAd* ServerIconAD::entry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fetchedAds.size()) return nullptr;
    return &fetchedAds[static_cast<std::size_t>(index)];
}

// The button is hidden only when the panel really opens, so with an empty list the player keeps
// it. AdsPanel must be set; moreGamesButton may be absent.
void ServerIconAD::MoreGamesClicked() {
    if (!fetchedAds.empty()) {
        AdsPanel->setActive(true);
        if (moreGamesButton) moreGamesButton->setActive(false);
    } else {
        AdsPanel->setActive(false);
    }
}

void ServerIconAD::CancelMoreGames() {
    AdsPanel->setActive(false);
    if (moreGamesButton) moreGamesButton->setActive(true);
}

// These two leave moreGamesButton as it is and do not look at the list, unlike the click handlers
// above.
void ServerIconAD::ShowAdsPanel() { AdsPanel->setActive(true); }
void ServerIconAD::HideAdsPanel() { AdsPanel->setActive(false); }

// The key's rest period and the scene list are checked in update(), so a direct call switches at
// once.
void ServerIconAD::SwitchScene() {
    fl::SceneManager& scenes = fl::Engine::current().scenes();
    scenes.loadScene(scenes.activeSceneBuildIndex() == 0 ? 1 : 0);
}

// Draws on the fetcher's own object. An index out of range or an icon not yet ready leaves the
// earlier picture in place.
void ServerIconAD::ShowAdIcon(int index) {
    IconAd* ad = entry(index);
    if (!ad || !ad->ready) return;
    fl::GameObject& self = gameObject();
    // The old collider is removed and a new one added at the end, so repeated calls do not pile up
    // colliders; the Image is reused.
    if (auto* old = self.getComponent<fl::BoxCollider>()) self.world().destroy(*old);
    fl::Image* image = self.getComponent<fl::Image>();
    if (!image) image = &self.addComponent<fl::Image>();
    image->setSprite(ad->spriteRunTime);
    self.addComponent<fl::BoxCollider>();
}

} // namespace game
