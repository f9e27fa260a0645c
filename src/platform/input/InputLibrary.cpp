/*
 * Enters the on-screen control components in the global type registry, each under its own class
 * name.
 */
#include "platform/input/InputLibrary.h"

#include "platform/input/VirtualButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/reflect/Registry.h"

namespace fl {

void registerInputLibrary() {
    Registry& r = Registry::global();
    r.add<VirtualJoystick>("VirtualJoystick");
    r.add<VirtualButton>("VirtualButton");
}

} // namespace fl
