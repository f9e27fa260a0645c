#pragma once
// Registers the Tween component type for scene files, scripts and dumps.
namespace fl {
void registerTweenLibrary();
}
