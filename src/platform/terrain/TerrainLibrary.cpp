/*
 * Adds both terrain components to the global registry under their scene-file names; a static flag
 * makes repeat calls do nothing.
 */
#include "platform/terrain/TerrainLibrary.h"

#include "platform/reflect/Registry.h"
#include "platform/terrain/SnapToGround.h"
#include "platform/terrain/Terrain.h"

namespace fl {

void registerTerrainLibrary() {
    static bool done = false;
    if (done) return;
    done = true;
    Registry::global().add<Terrain>("Terrain");
    Registry::global().add<SnapToGround>("SnapToGround");
}

} // namespace fl
