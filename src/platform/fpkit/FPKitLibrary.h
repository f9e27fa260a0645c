#pragma once
// Registers the first-person framework's component types and its static
// switches (FPGlobal) for scene files, scripts and dumps.
namespace fl {
void registerFPKitLibrary();
}
