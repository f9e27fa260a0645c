/*
 * Builds the cross-promotion settings from the product's JSON, starting from the struct's defaults
 * and overwriting only what passes its check. A missing key is passed over silently; a mistyped or
 * out-of-range value under `crossPromo` is reported and its default stays.
 */
#include "game/crosspromo/CrossPromoSettings.h"

#include "platform/core/ConfigProblems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {
namespace {

// Null when `o` is not an object or lacks the key, so callers need one test for both. The pointer
// leads into `o` and is valid only while `o` lives unchanged.
const fl::Json* member(const fl::Json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

void text(const fl::Json& o, const char* key, std::string& out) {
    if (const fl::Json* v = member(o, key)) {
        if (v->is_string()) out = v->get<std::string>();
        else fl::configProblem(fl::log::concat("product settings: crossPromo.", key, " should be a text"));
    }
}

// A positive number no larger than `most`; anything else keeps the default.
template <class T>
void number(const fl::Json& o, const char* key, T& out, double most) {
    if (const fl::Json* v = member(o, key)) {
        // The range is checked as a double before the cast, so a number too large for T never
        // reaches the conversion.
        if (v->is_number() && v->get<double>() > 0 && v->get<double>() <= most) out = static_cast<T>(v->get<double>());
        else
            fl::configProblem(fl::log::concat("product settings: crossPromo.", key,
                                              " should be a number above 0 and at most ", most));
    }
}

} // namespace

CrossPromoSettings CrossPromoSettings::current() {
    return fl::Engine::has() ? fromConfig(fl::Engine::current().config()) : CrossPromoSettings{};
}

CrossPromoSettings CrossPromoSettings::fromConfig(const fl::Json& config) {
    CrossPromoSettings s;
    // Read before the `crossPromo` checks, because those can return early and the store page must
    // be kept even then.
    if (const fl::Json* store = member(config, "store")) text(*store, "detailsPage", s.storeDetailsPage);
    const fl::Json* promo = member(config, "crossPromo");
    if (!promo) return s;
    if (!promo->is_object()) {
        fl::configProblem("product settings: \"crossPromo\" should be an object; no promoted games");
        return s;
    }
    text(*promo, "fetchURL", s.fetchURL);
    number(*promo, "timeoutSeconds", s.timeoutSeconds, 120.0);
    number(*promo, "maxReplyBytes", s.maxReplyBytes, double(64 << 20));
    number(*promo, "maxImageBytes", s.maxImageBytes, double(64 << 20));
    number(*promo, "maxIconPixels", s.maxIconPixels, 8192.0);
    return s;
}

} // namespace game
