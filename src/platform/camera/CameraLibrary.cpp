/*
 * Adds the camera and minimap behaviours to the global registry by name; nothing is registered
 * until registerCameraLibrary is called.
 */
#include "platform/camera/CameraLibrary.h"

#include "platform/camera/FreeLookCam.h"
#include "platform/camera/Minimap.h"
#include "platform/camera/MinimapMarker.h"
#include "platform/reflect/Registry.h"

namespace fl {

void registerCameraLibrary() {
    Registry::global().add<FreeLookCam>("FreeLookCam");
    Registry::global().add<Minimap>("Minimap");
    Registry::global().add<MinimapMarker>("MinimapMarker");
}

} // namespace fl
