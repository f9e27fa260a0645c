/*
 * Moves the camera in world space from wheel and arrow keys, then, during a drag, sets its local
 * rotation from yaw and pitch totals kept between frames.
 */
#include "game/events/CameraMovement.h"

#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace game {

void CameraMovement::describe(fl::Describe<CameraMovement>& d) {
    d.field("minX", &CameraMovement::minX)
     .field("maxX", &CameraMovement::maxX)
     .field("minY", &CameraMovement::minY)
     .field("maxY", &CameraMovement::maxY)
     .field("sensX", &CameraMovement::sensX)
     .field("sensY", &CameraMovement::sensY);
}

void CameraMovement::update() {
    const float dt = fl::Time::deltaTime();
    fl::Transform& t = transform();
    // Not scaled by frame time, since the wheel reports a movement and not a held state: 0.1 gives
    // 0.2 m up and 0.2 m forward.
    const float w = fl::Input::getAxis("Mouse ScrollWheel") * zoomSpeed;
    t.translate({0.0f, w, w}, fl::Space::World);

    const float step = speed * dt;
    // Separate tests let opposite keys cancel and two neighbouring keys add up to a diagonal.
    if (fl::Input::getKey("Right")) t.translate(fl::math::kRight * step, fl::Space::World);
    if (fl::Input::getKey("Left")) t.translate(-fl::math::kRight * step, fl::Space::World);
    if (fl::Input::getKey("Up")) t.translate(fl::math::kForward * step, fl::Space::World);
    if (fl::Input::getKey("Down")) t.translate(-fl::math::kForward * step, fl::Space::World);

    if (fl::Input::getMouseButton(0)) {
        rotationX += fl::Input::getAxis("Mouse X") * sensX * dt;
        rotationY += fl::Input::getAxis("Mouse Y") * sensY * dt;
        // Clamping the stored total means that dragging past the limit saves nothing up, so
        // dragging back responds at once.
        rotationY = std::clamp(rotationY, minY, maxY);
        t.setLocalEulerAngles({-rotationY, rotationX, 0.0f});
    }
}

} // namespace game
