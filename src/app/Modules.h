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

// How installModules ended: its value is the exit status to end with.
enum class InstallResult { Ok = 0, CannotStart = 1, BadConfiguration = 2 };

// Subsystems of every module, in frame order (input first, render last).
// Runs before the stored settings are opened, so a bad configuration
// stores nothing; `options.settingsFile` names the store the analytics
// queue sits beside. On failure `error` says why in one line.
InstallResult installModules(fl::Engine& engine, const Options& options, std::string& error);

} // namespace app
