/*
 * Adds the front end's component types to the global registry, each under a string equal to its
 * class name.
 */
#include "game/frontend/FrontendLibrary.h"

#include "game/frontend/LevelSelection.h"
#include "game/frontend/LoadPlayer.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/PrivacyPolicy.h"
#include "game/frontend/SelectVehicle.h"
#include "game/frontend/SettingsScreen.h"
#include "game/frontend/VehicleSelection.h"
#include "platform/reflect/Registry.h"

namespace game {

void registerFrontendLibrary() {
    auto& r = fl::Registry::global();
    // The name is a separate string, so renaming a class leaves the registered name as it was
    // until this is edited too.
    r.add<MainMenu>("MainMenu");
    r.add<PrivacyPolicy>("PrivacyPolicy");
    r.add<LevelSelection>("LevelSelection");
    r.add<VehicleSelection>("VehicleSelection");
    r.add<SelectVehicle>("SelectVehicle");
    r.add<LoadPlayer>("LoadPlayer");
    r.add<SettingsScreen>("SettingsScreen");
}

} // namespace game
