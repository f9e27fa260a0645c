#pragma once
// Where scripted input goes: the input module implements this so that
// `button`, `axis`, `key` and `click` actions of a run script drive the
// virtual input registry and the user interface, and the bot presses
// buttons as a player would.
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
};

} // namespace fl
