#pragma once
// Registers the input module's component types (VirtualJoystick,
// VirtualButton). Safe to call more than once.
namespace fl {
void registerInputLibrary();
}
