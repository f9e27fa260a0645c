/*
 * Parses the service's reply into entries and filters that list. Parsing is all or nothing: one
 * entry that is not an object rejects the whole reply, while an empty array is a valid, empty
 * list.
 */
#include "game/crosspromo/IconReply.h"

#include <algorithm>

namespace game {

std::optional<std::vector<IconAd>> parseIconReply(const std::string& body, std::string& why) {
    fl::Json reply;
    if (!fl::parseJson(body, reply, why)) return std::nullopt;
    if (!reply.is_array()) {
        why = "expected a list of promoted games";
        return std::nullopt;
    }
    std::vector<IconAd> ads;
    ads.reserve(reply.size());
    for (std::size_t i = 0; i < reply.size(); ++i) {
        auto ad = IconAd::fromJson(reply[i]);
        if (!ad) {
            why = "entry " + std::to_string(i) + " is not an object";
            return std::nullopt;
        }
        ads.push_back(std::move(*ad));
    }
    return ads;
}

void dropUnshownIcons(std::vector<IconAd>& ads, const std::string& ownPackage) {
    // Later entries move down: dropping the second of three makes the third index 1.
    std::erase_if(ads, [&](const IconAd& ad) { return !ad.active || ad.bundle_id == ownPackage; });
}

} // namespace game
