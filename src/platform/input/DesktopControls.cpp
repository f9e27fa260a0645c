/*
 * Holds the fixed tables that turn key, mouse and gamepad names into the game's virtual buttons
 * and axes. Each table is a local static, built at the first call and returned by reference, so
 * the reference stays good for later calls. The tables hold no input state; whoever reads them
 * matches rows by name and does the pressing.
 */
#include "platform/input/DesktopControls.h"

namespace fl {

const std::vector<KeyBinding>& DesktopControls::keys() {
    static const std::vector<KeyBinding> k = {
        {"R", {"Reload", "LB"}},
        {"Space", {"Jump", "X"}},
        {"LeftCtrl", {"Run"}},
        {"C", {"Crouch"}},
        {"E", {"Interact"}},
        {"V", {"Toggle3rdPerson"}},
        {"P", {"Pause"}},
        {"Q", {"SetNextWeapon"}},
        {"1", {"Gun1"}}, {"2", {"Gun2"}}, {"3", {"Gun3"}}, {"4", {"Gun4"}},
        {"5", {"Gun5"}}, {"6", {"Gun6"}}, {"7", {"Gun7"}},
        {"0", {"ClearWeapon"}},
    };
    return k;
}

// Values of keys held together are meant to be added: W and S cancel to 0, while W and Up make 2,
// which the input subsystem clamps to 1.
const std::vector<KeyAxisBinding>& DesktopControls::keyAxes() {
    static const std::vector<KeyAxisBinding> k = {
        {"W", "Vertical", 1}, {"S", "Vertical", -1}, {"A", "Horizontal", -1}, {"D", "Horizontal", 1},
        {"Up", "Vertical", 1}, {"Down", "Vertical", -1}, {"Left", "Horizontal", -1}, {"Right", "Horizontal", 1},
    };
    return k;
}

// The last list names keys to be pressed in turn, so a row with "Q" also brings whatever the key
// table gives Q, and "Escape" follows the path of the back key.
const std::vector<PadButtonBinding>& DesktopControls::padButtons() {
    static const std::vector<PadButtonBinding> p = {
        {"A", {"Jump", "X"}, {}},
        {"B", {}, {"Escape"}},
        {"Back", {}, {"Escape"}},
        {"X", {"Jump", "X"}, {}},
        {"Y", {"SetNextWeapon"}, {"Q"}},
        {"LeftShoulder", {"Reload", "LB"}, {}},
        {"RightShoulder", {"Zoom", "RB"}, {}},
        {"LeftStick", {}, {"LeftShift"}},
        {"RightStick", {"Crouch"}, {}},
        {"Start", {"Pause"}, {}},
        {"DPadUp", {"SetNextWeapon"}, {}},
        {"DPadRight", {}, {"F"}},
        {"DPadDown", {"SetPrevWeapon"}, {}},
    };
    return p;
}

const std::vector<PadAxisBinding>& DesktopControls::padAxes() {
    static const std::vector<PadAxisBinding> p = {
        {"LeftX", {"Horizontal"}, 1},
        {"LeftY", {"Vertical"}, 1},
        {"RightX", {"h2", "Mouse X"}, 1},
        {"RightY", {"v2", "Mouse Y"}, 1},
    };
    return p;
}

// Any button but 0 and 1 gets an empty list, so callers can loop over the result without a check.
const std::vector<std::string>& DesktopControls::mouseButtons(int button) {
    static const std::vector<std::string> left = {"Attack", "RT", "Fire1"};
    static const std::vector<std::string> right = {"Zoom", "RB"};
    static const std::vector<std::string> none;
    return button == 0 ? left : button == 1 ? right : none;
}

const std::vector<std::string>& DesktopControls::triggerButtons(bool right) {
    static const std::vector<std::string> r = {"Attack", "RT", "Fire1"};
    static const std::vector<std::string> l = {"Zoom", "RB"};
    return right ? r : l;
}

} // namespace fl
