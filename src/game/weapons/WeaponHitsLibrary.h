#pragma once
namespace game {
// The sniper projectile, its hit receivers and the hit sound.
void registerWeaponHitsLibrary();
} // namespace game
