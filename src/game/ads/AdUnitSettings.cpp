/*
 * Copies the ad units and package name from the running engine's configuration into a plain value.
 * Presence and type are checked before each read, so a bad entry stays empty while later ones are
 * still tried. Without an `ads` object the package name is still returned.
 */
#include "game/ads/AdUnitSettings.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

AdUnitSettings AdUnitSettings::current() {
    AdUnitSettings s;
    if (!fl::Engine::has()) return s;
    const fl::Json& c = fl::Engine::current().config();
    if (!c.is_object()) return s;
    if (c.contains("packageName") && c["packageName"].is_string()) s.packageName = c["packageName"].get<std::string>();
    if (!c.contains("ads") || !c["ads"].is_object()) return s;
    const fl::Json& a = c["ads"];
    // An absent key is skipped silently, while a wrong type is logged and leaves `out` as it was.
    auto text = [&](const char* key, std::string& out) {
        if (!a.contains(key)) return;
        if (a[key].is_string()) out = a[key].get<std::string>();
        else fl::log::warning("product settings: ads.", key, " should be a text");
    };
    text("bannerUnit", s.bannerUnit);
    text("rewardedUnit", s.rewardedUnit);
    if (a.contains("interstitialUnits")) {
        if (!a["interstitialUnits"].is_array()) {
            fl::log::warning("product settings: ads.interstitialUnits should be an array of texts");
        } else {
            // Rejected entries leave no gap: ["a", 5, "b"] gives "a" index 0 and "b" index 1.
            for (const auto& u : a["interstitialUnits"]) {
                if (u.is_string()) s.interstitialUnits.push_back(u.get<std::string>());
                else fl::log::warning("product settings: ads.interstitialUnits: entries are texts");
            }
        }
    }
    return s;
}

} // namespace game
