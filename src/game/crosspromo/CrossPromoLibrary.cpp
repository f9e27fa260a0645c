/*
 * Enters the three cross-promotion behaviours in the global registry, each under the text name it
 * is registered by.
 */
#include "game/crosspromo/CrossPromoLibrary.h"

#include "game/crosspromo/QuelIconAds.h"
#include "game/crosspromo/ScaleIcons.h"
#include "game/crosspromo/ServerIconAD.h"

namespace game {

void registerCrossPromoLibrary() {
    auto& r = fl::Registry::global();
    r.add<ServerIconAD>("ServerIconAD");
    r.add<QuelIconAds>("QuelIconAds");
    r.add<ScaleIcons>("ScaleIcons");
}

} // namespace game
