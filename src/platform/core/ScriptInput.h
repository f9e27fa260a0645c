#pragma once
// Where scripted input goes: the input module implements this so that
// `button`, `axis`, `key` and `click` actions of a run script drive the
// virtual input registry and the user interface, and the bot presses
// buttons as a player would.
#include "platform/core/Math.h"

#include <string>

namespace fl {

class GameObject;

class ScriptInput {
public:
    virtual ~ScriptInput() = default;
    virtual void button(const std::string& name, bool down) = 0;
    virtual void axis(const std::string& name, float value) = 0;
    virtual void key(const std::string& name, bool down) = 0;
    // Clicks the UI button on `target`; false with `error` when it is not one.
    virtual bool click(GameObject& target, std::string& error) = 0;
    // Presses `target`'s element as a mouse would: the pointer moves to the
    // middle of where it was last drawn and the left button goes down and
    // up there, through the window's own events. False with `error` when it
    // is not on screen.
    virtual bool pressOnScreen(GameObject& target, std::string& error) = 0;
    // The mouse and keyboard as a player works them, through the window's
    // own events: the pointer moved by `delta` pixels (y down), a button
    // (0 left, 1 right, 2 middle) clicked where the pointer is, the wheel
    // turned by notches, a key pressed or let go.
    virtual void pointerMove(const Vec2& delta) = 0;
    // The pointer moved to `position` (window pixels from the top left) and
    // the left button clicked there.
    virtual void pressAt(const Vec2& position) = 0;
    virtual void pointerClick(int button) = 0;
    virtual void wheel(float notches) = 0;
    virtual void deviceKey(const std::string& key, bool down) = 0;
};

} // namespace fl
