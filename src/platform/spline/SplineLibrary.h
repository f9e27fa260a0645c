#pragma once
// Registers the SplineMover component type for scene files, scripts and dumps.
namespace fl {
void registerSplineLibrary();
}
