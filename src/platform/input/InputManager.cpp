/*
 * Answers button and axis queries by name from the current virtual registry, fetched on each call;
 * without one, buttons read false and axes zero.
 */
#include "platform/input/InputManager.h"

#include "platform/input/VirtualInput.h"

namespace fl {

bool InputManager::getButton(const std::string& n) {
    const VirtualInput* v = VirtualInput::current();
    return v && v->button(n);
}
bool InputManager::getButtonDown(const std::string& n) {
    const VirtualInput* v = VirtualInput::current();
    return v && v->buttonDown(n);
}
bool InputManager::getButtonUp(const std::string& n) {
    const VirtualInput* v = VirtualInput::current();
    return v && v->buttonUp(n);
}
// In the frame of the final release getButton is already false, but getButtonUp keeps this true
// for that one frame.
bool InputManager::getButtonAny(const std::string& n) { return getButton(n) || getButtonDown(n) || getButtonUp(n); }
float InputManager::getAxisRaw(const std::string& n) {
    const VirtualInput* v = VirtualInput::current();
    return v ? v->axisRaw(n) : 0.0f;
}
float InputManager::getAxis(const std::string& n) {
    const VirtualInput* v = VirtualInput::current();
    return v ? v->axis(n) : 0.0f;
}

} // namespace fl
