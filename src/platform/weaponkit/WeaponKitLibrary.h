#pragma once
// Registers the weapon kit's component types (ragdoll health, character
// body, look-and-move controller) for scene
// files, scripts and dumps.
namespace fl {
void registerWeaponKitLibrary();
}
