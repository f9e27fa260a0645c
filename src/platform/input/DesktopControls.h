#pragma once
// How keyboard, mouse and gamepad publish the game's virtual names on a
// desktop (the table is docs/controls.md). Pure data so the documentation
// and the tests read the same table.
#include <string>
#include <vector>

namespace fl {

struct KeyBinding {
    std::string key;                  // key name
    std::vector<std::string> buttons; // virtual buttons it holds
};

struct KeyAxisBinding {
    std::string key;
    std::string axis;
    float value; // published while held
};

struct PadButtonBinding {
    std::string padButton;
    std::vector<std::string> buttons; // virtual buttons
    std::vector<std::string> keys;    // keys it stands for (back key, Q, LeftShift)
};

struct PadAxisBinding {
    std::string padAxis;
    std::vector<std::string> axes;
    float scale;
};

class DesktopControls {
public:
    static const std::vector<KeyBinding>& keys();
    static const std::vector<KeyAxisBinding>& keyAxes();
    static const std::vector<PadButtonBinding>& padButtons();
    static const std::vector<PadAxisBinding>& padAxes();
    // Buttons held by the left and right mouse buttons over the game view.
    static const std::vector<std::string>& mouseButtons(int button);
    // Pad triggers past half way hold these.
    static const std::vector<std::string>& triggerButtons(bool right);
};

} // namespace fl
