#pragma once
// Input as the window delivers it, in engine terms (no SDL types): the
// render subsystem reads the window's events at the start of each frame and
// hands these to its listeners (the input module).
//
// Key names: letters "A".."Z", digits "0".."9", "Escape", "Space",
// "Return", "Tab", "Backspace", "LeftShift", "RightShift", "LeftCtrl",
// "RightCtrl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right",
// "F1".."F12". Gamepad buttons: "A", "B", "X", "Y", "Back", "Start",
// "LeftStick", "RightStick", "LeftShoulder", "RightShoulder", "DPadUp",
// "DPadDown", "DPadLeft", "DPadRight"; gamepad axes "LeftX", "LeftY",
// "RightX", "RightY" (-1..1, +Y up) and "LeftTrigger", "RightTrigger" (0..1).
#include "platform/core/Math.h"

#include <cstdint>
#include <string>

namespace fl {

struct PlatformEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMove,   // position, delta (pixels, y down)
        MouseDown,   // button 0 left, 1 right, 2 middle
        MouseUp,
        MouseWheel,  // value: notches, + away from the user
        TouchDown,   // finger, position in window pixels
        TouchMove,
        TouchUp,
        PadButtonDown,
        PadButtonUp,
        PadAxis,     // name, value
        FocusLost,   // everything held should be let go
    };
    Type type = Type::KeyDown;
    std::string name;       // key, pad button or pad axis
    Vec2 position{0, 0};    // window pixels from the top left
    Vec2 delta{0, 0};
    int button = 0;
    std::int64_t finger = 0;
    float value = 0;
    bool repeat = false;    // a held key's auto-repeat
};

} // namespace fl
