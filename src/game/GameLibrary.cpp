/*
 * Gathers the component registration of the game's subsystems behind a single call.
 * registerGameLibrary runs one register function per subsystem, from the state library to the
 * first-person library, in the order written. Including a subsystem's header is not enough:
 * without its call below, nothing of it is registered through here.
 */
#include "game/GameLibrary.h"

#include "game/ads/AdsLibrary.h"
#include "game/analytics/AnalyticsLibrary.h"
#include "game/events/EventsLibrary.h"
#include "game/crosspromo/CrossPromoLibrary.h"
#include "game/events/EventsLibrary.h"
#include "game/frontend/FrontendLibrary.h"
#include "game/mission/MissionLibrary.h"
#include "game/soldiers/SoldiersLibrary.h"
#include "game/state/StateLibrary.h"
#include "game/weapons/WeaponHitsLibrary.h"
#include "game/weapons/WeaponsLibrary.h"
#include "game/weapons/FirstPersonLibrary.h"

namespace game {

void registerGameLibrary() {
    // Each subsystem's register function is called here as it arrives.
    registerStateLibrary();
    registerAnalyticsLibrary();
    registerAdsLibrary();
    registerMissionLibrary();
    registerSoldiersLibrary();
    registerWeaponHitsLibrary();
    registerEventsLibrary();
    registerWeaponsLibrary();
    registerCrossPromoLibrary();
    registerFrontendLibrary();
    registerFirstPersonLibrary();
}

} // namespace game
