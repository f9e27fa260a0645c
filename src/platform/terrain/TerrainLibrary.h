#pragma once

namespace fl {
// Registers Terrain and SnapToGround.
void registerTerrainLibrary();
}
