#pragma once
namespace game {
// Enemy soldiers, their detection volumes, friendly soldiers, hostages and
// the small components that live beside them.
void registerSoldiersLibrary();
} // namespace game
