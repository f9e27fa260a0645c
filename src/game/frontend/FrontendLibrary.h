#pragma once
namespace game {
// Registers the front end's components: MainMenu, PrivacyPolicy,
// LevelSelection, VehicleSelection, SelectVehicle and LoadPlayer.
void registerFrontendLibrary();
} // namespace game
