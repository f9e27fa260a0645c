/*
 * Reads promoted games from JSON and opens their store pages. Parsed text and the field codec both
 * go through fromJson, so missing and mistyped keys are treated alike on either route. The store
 * address is put together from the current product settings on each request and is not kept in the
 * entry.
 */
#include "game/crosspromo/IconAd.h"

#include "game/crosspromo/CrossPromoSettings.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"

namespace game {
namespace {

// Copies one key into `field`, leaving the field untouched when the key is absent or mistyped. The
// type is tested first because nlohmann's get<int> would quietly accept 3.7 as 3 or true as 1.
template <class T>
void take(const fl::Json& o, const char* key, T& field) {
    const auto it = o.find(key);
    if (it == o.end()) return;
    try {
        if constexpr (std::is_same_v<T, bool>) {
            if (!it->is_boolean()) throw std::invalid_argument("not a boolean");
        } else if constexpr (std::is_same_v<T, int>) {
            if (!it->is_number_integer()) throw std::invalid_argument("not a whole number");
        } else {
            if (!it->is_string()) throw std::invalid_argument("not a text");
        }
        field = it->get<T>();
    } catch (const std::exception&) {
        // nlohmann throws out_of_range for an integer beyond int as well.
        fl::log::warningOnce("cross-promotion: fields of the wrong type", "cross-promotion: '", key,
                             "' of a promoted game has the wrong type; left unset");
    }
}

// RFC 3986 unreserved characters stay; every other byte becomes %XX, so a
// package name cannot add query keys or change the address.
std::string percentEncode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would break both isalnum and the shift into
    // `hex`. For example, '&' is 0x26, so "a&b" becomes "a%26b".
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace

std::optional<IconAd> IconAd::fromJson(const fl::Json& o) {
    if (!o.is_object()) return std::nullopt;
    IconAd ad;
    take(o, "id", ad.id);
    take(o, "bundle_id", ad.bundle_id);
    take(o, "image_url", ad.image_url);
    take(o, "active", ad.active);
    take(o, "image_link", ad.image_link);
    take(o, "hit_link", ad.hit_link);
    return ad;
}

std::optional<IconAd> IconAd::CreateIconFromJSON(const std::string& text) {
    fl::Json o;
    std::string error;
    if (!fl::parseJson(text, o, error)) return std::nullopt;
    return fromJson(o);
}

// The encoded id is appended as it is, so the configured page has to end just where the id's value
// belongs.
std::string IconAd::storeAddress() const {
    return CrossPromoSettings::current().storeDetailsPage + percentEncode(bundle_id);
}

void IconAd::CallIcon() const { fl::Device::openUrl(storeAddress()); }

} // namespace game

bool fl::FieldCodec<game::IconAd>::read(const Json& j, game::IconAd& v, LoadContext&, std::string& e) {
    auto ad = game::IconAd::fromJson(j);
    // On failure `v` keeps its old value, as it is assigned only after a successful read.
    if (!ad) { e = "expected an object with the fields of a promoted game"; return false; }
    v = std::move(*ad);
    return true;
}

fl::Json fl::FieldCodec<game::IconAd>::write(const game::IconAd& v, WriteContext&) {
    // `ready` is written but fromJson does not take it, so an entry read back starts as not ready;
    // its texture and sprite are not written either.
    return Json{{"id", v.id}, {"bundle_id", v.bundle_id}, {"image_url", v.image_url}, {"active", v.active},
                {"image_link", v.image_link}, {"hit_link", v.hit_link}, {"ready", v.ready}};
}
