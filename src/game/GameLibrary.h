#pragma once
// Registers every component type and static registry of the game.
namespace game {
void registerGameLibrary();
} // namespace game
