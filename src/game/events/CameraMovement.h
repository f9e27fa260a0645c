#pragma once
// A free camera for looking round a level with keyboard and mouse: the
// arrow keys slide it along the world axes, the wheel dollies it forward
// and up together, and dragging with the left button held turns it (yaw
// freely, pitch within minY..maxY).
//
// Level designer fields: minY, maxY (pitch limits, degrees), sensX, sensY
// (degrees per second for a unit of mouse movement). minX and maxX are kept
// for the scenes but limit nothing.
#include "platform/core/Behaviour.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class CameraMovement : public fl::Behaviour {
public:
    float minX = -360.0f;
    float maxX = 360.0f;
    float minY = -45.0f;
    float maxY = 45.0f;
    float sensX = 100.0f;
    float sensY = 100.0f;

    void update() override;

    static void describe(fl::Describe<CameraMovement>& d);

private:
    float speed = 2.0f;     // metres per second while an arrow key is held
    float zoomSpeed = 2.0f; // metres per wheel unit
    float rotationY = 0.0f; // pitch, degrees
    float rotationX = 0.0f; // yaw, degrees
};

} // namespace game
