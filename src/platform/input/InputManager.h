#pragma once
// The first-person framework's input manager: buttons held, pressed this
// frame, released this frame, and raw axes, by name. It reads the same
// virtual registry as everything else, so an on-screen button, a desktop
// key and a script press all reach it.
#include <string>

namespace fl {

class InputManager {
public:
    static bool getButton(const std::string& name);
    static bool getButtonDown(const std::string& name);
    static bool getButtonUp(const std::string& name);
    // Held, pressed or released this frame.
    static bool getButtonAny(const std::string& name);
    static float getAxisRaw(const std::string& name);
    static float getAxis(const std::string& name);
};

} // namespace fl
