#pragma once
// The one place where the binary assembles the engine's modules and the
// game: each module registers its component types and adds its subsystem.
#include "app/Options.h"

namespace fl {
class Engine;
}

namespace app {

// Component types and static registries of every module and of the game.
// Safe to call more than once.
void registerLibraries();

// Subsystems of every module, in frame order (input first, render last).
// Returns false with `error` when a module cannot start.
bool installModules(fl::Engine& engine, const Options& options, std::string& error);

} // namespace app
