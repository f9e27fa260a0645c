#pragma once
// Registers the weapon kit's component types (RagdollHealth) for scene
// files, scripts and dumps.
namespace fl {
void registerWeaponKitLibrary();
}
