/*
 * Holds the reset and the registration of the framework's shared static switches, and the scale
 * derived from the physics step.
 */
#include "platform/fpkit/FPGlobal.h"

#include "platform/core/Clock.h"
#include "platform/reflect/Registry.h"

namespace fl {
namespace {
constexpr float kStandardStep = 0.02f; // s
} // namespace

// A step of 0.02 s gives 1, and 0.01 s gives 0.5.
float FPGlobal::adjustedTimeScale() { return Time::fixedDeltaTime() / kStandardStep; }

void FPGlobal::reset() {
    // These values must match the initializers in the header.
    Paused = false;
    CursorLocked = true;
    SimulateTouchWithMouse = false;
    Multiplayer = false;
}

void FPGlobal::registerStatic() {
    Registry::global().addStatic("FPGlobal", [](StaticDescribe& d) {
        d.field("Paused", &Paused)
         .field("CursorLocked", &CursorLocked)
         .field("SimulateTouchWithMouse", &SimulateTouchWithMouse)
         .field("Multiplayer", &Multiplayer);
    });
}

} // namespace fl
