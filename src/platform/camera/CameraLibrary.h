#pragma once
// Registers the camera-rig and minimap component types (FreeLookCam,
// Minimap, MinimapMarker) for scene files, scripts and dumps.
namespace fl {
void registerCameraLibrary();
}
