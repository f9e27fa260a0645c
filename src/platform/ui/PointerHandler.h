#pragma once
// A UI component that takes presses: buttons, sliders, on-screen sticks and
// buttons. The topmost visible handler under a press receives it, follows
// that pointer (mouse or one finger) until it is lifted, and the press does
// not reach the game view.
#include "platform/core/Math.h"

namespace fl {

struct PointerEvent {
    int pointer = 0;      // 0 the mouse, 1 and up one per finger
    Vec2 position{0, 0};  // screen pixels from the top left
    Vec4 rect{0, 0, 0, 0};// the handler's rect when the press began, pixels
    float scale = 1;      // pixels per canvas unit
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // False to let the press through (a disabled control still blocks it).
    virtual bool acceptsPointer() const { return true; }
    virtual void pointerDown(const PointerEvent& e) = 0;
    virtual void pointerDrag(const PointerEvent& /*e*/) {}
    // `inside`: lifted over the handler's rect.
    virtual void pointerUp(const PointerEvent& e, bool inside) = 0;
};

} // namespace fl
