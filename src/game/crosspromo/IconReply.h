#pragma once
// Reads the cross-promotion service's reply: a JSON array of flat objects,
// one promoted game each. Whitespace anywhere JSON allows it is fine; a
// "}" inside a text is just a character. A reply that is not an array of
// objects gives nothing, with the reason in `why`.
#include "game/crosspromo/IconAd.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

std::optional<std::vector<IconAd>> parseIconReply(const std::string& body, std::string& why);

// Drops, in order, the entries that are inactive or promote this game
// itself (`ownPackage`).
void dropUnshownIcons(std::vector<IconAd>& ads, const std::string& ownPackage);

} // namespace game
