#pragma once
// Registers the player's weapon set, its input driver, the sights and the
// slow-motion camera with its presets.
namespace game {
void registerWeaponsLibrary();
}
