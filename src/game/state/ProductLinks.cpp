/*
 * Reads four product settings and joins them into the three store addresses kept in GameConstants.
 * Each setting is fetched once before the joining, so a missing detailsPage empties two addresses
 * but is reported once.
 */
#include "game/state/ProductLinks.h"

#include "game/state/GameConstants.h"
#include "platform/core/Log.h"

namespace game {
namespace {

// A value that is present but not a string is treated like a missing one.
std::string text(const fl::Json& o, const char* key, const char* label) {
    if (o.is_object() && o.contains(key) && o[key].is_string()) return o[key].get<std::string>();
    fl::log::warning("product settings: ", label, " is missing; its store address stays empty");
    return {};
}

} // namespace

void applyProductLinks(const fl::Json& config) {
    // Without a store section an empty object stands in, so the three store lookups each warn and
    // give an empty string.
    const fl::Json store = config.is_object() && config.contains("store") ? config["store"] : fl::Json::object();
    const std::string details = text(store, "detailsPage", "store.detailsPage");
    const std::string package = text(config, "packageName", "packageName");
    const std::string marketing = text(store, "marketingPackage", "store.marketingPackage");
    GameConstants::moreAppsLink = text(store, "moreAppsPage", "store.moreAppsPage");
    // Both parts are required, since half an address would look like a usable one.
    GameConstants::rateUsLink = details.empty() || package.empty() ? std::string() : details + package;
    GameConstants::marketingLink = details.empty() || marketing.empty() ? std::string() : details + marketing;
}

} // namespace game
