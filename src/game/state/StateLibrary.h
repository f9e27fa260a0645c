#pragma once
namespace game {
// Registers the static registry "GameConstants".
void registerStateLibrary();
} // namespace game
