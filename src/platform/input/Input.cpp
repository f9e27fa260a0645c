/*
 * Answers game code's input queries by forwarding them to whichever input objects are current.
 * Names of keys, axes and buttons go to the virtual registry, while mouse and touch queries go to
 * the subsystem. Both are looked up again on each call, so nothing here goes stale when the input
 * module is replaced or shut down.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSubsystem.h"

namespace fl {
namespace {
const VirtualInput* reg() { return VirtualInput::current(); }
const InputSubsystem* sys() { return InputSubsystem::current(); }
} // namespace

bool Input::getKey(const std::string& n) { return reg() && reg()->key(n); }
bool Input::getKeyDown(const std::string& n) { return reg() && reg()->keyDown(n); }
bool Input::getKeyUp(const std::string& n) { return reg() && reg()->keyUp(n); }
bool Input::anyKey() { return reg() && reg()->anyKey(); }

float Input::getAxis(const std::string& n) { return reg() ? reg()->axis(n) : 0.0f; }
float Input::getAxisRaw(const std::string& n) { return reg() ? reg()->axisRaw(n) : 0.0f; }
bool Input::getButton(const std::string& n) { return reg() && reg()->button(n); }
bool Input::getButtonDown(const std::string& n) { return reg() && reg()->buttonDown(n); }
bool Input::getButtonUp(const std::string& n) { return reg() && reg()->buttonUp(n); }

Vec2 Input::mousePosition() { return sys() ? sys()->mousePosition() : Vec2(0, 0); }
bool Input::getMouseButton(int b) { return sys() && sys()->mouseButton(b); }
bool Input::getMouseButtonDown(int b) { return sys() && sys()->mouseButtonDown(b); }
bool Input::getMouseButtonUp(int b) { return sys() && sys()->mouseButtonUp(b); }
float Input::mouseScrollDelta() { return sys() ? sys()->scrollDelta() : 0.0f; }

// The empty list is static because a reference is returned. Otherwise the reference is to the
// subsystem's own list, which beginFrame and touch events change.
const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    return sys() ? sys()->touches() : none;
}

} // namespace fl
