#pragma once
// Timed actions that drive a run (docs/script-format.md):
//   {"actions": [{"at": 1.5, "clock": "game", "do": "call", "component": "GamePlayManager",
//                 "op": "pauseGame", "args": []}, ...]}
// A script is checked as a whole when loaded (exit status 2 on a fault);
// actions whose target is missing when they fall due write an `error`
// record and make the run end with status 1.
#include "platform/core/Json.h"

#include <string>
#include <vector>

namespace fl {
class Engine;
class Component;
class GameObject;
} // namespace fl

namespace app {

struct ScriptAction {
    double at = 0;
    bool gameClock = false;
    std::string kind;
    fl::Json spec; // the action as written
    std::size_t index = 0;
    bool done = false;
};

class Script {
public:
    // Reads and checks a script file; false with one line in `error`.
    bool load(const std::string& path, std::string& error);
    bool loadJson(const fl::Json& doc, const std::string& label, std::string& error);

    // Runs every action that fell due (at the start of a frame).
    void runDue(fl::Engine& engine);
    bool finished() const;
    int failures() const { return failures_; }

private:
    void run(fl::Engine& engine, ScriptAction& a);
    bool fail(const ScriptAction& a, const std::string& why);
    // The device actions: pointer, keyboard, pad and touch events as the
    // window delivers them.
    void runDevice(const ScriptAction& a, fl::GameObject* object);

    std::string label_;
    std::vector<ScriptAction> actions_;
    int failures_ = 0;
};

// Finds an object by "Root/Child" path (inactive objects included) or "@id".
fl::GameObject* findObjectForScript(fl::Engine& engine, const std::string& selector);
// Field values of a component, object or static registry, as written in dumps.
fl::Json dumpComponent(const fl::Component& c, const std::vector<std::string>& fields, std::string& error);

} // namespace app
