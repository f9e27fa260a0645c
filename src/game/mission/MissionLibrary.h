#pragma once
namespace game {
// The mission spine's components and the enemy weapon.
void registerMissionLibrary();
} // namespace game
