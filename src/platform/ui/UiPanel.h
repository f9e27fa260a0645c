#pragma once
// Marks an object as a panel: a card of buttons over the game (a briefing,
// pause, the end of a mission, a prompt). While a panel is shown the
// pointer is a cursor, never the player's aim: the UI frees it whatever
// the game asks. Enter and Space press the default button of the topmost
// panel shown, and a gamepad moves the focus between its buttons.
//
// Scene fields: defaultButton (a Button under the panel, or none).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace fl {

class Button;
template <class T> class Describe;

class GameObject;

class UiPanel : public Component {
public:
    Ref<Button> defaultButton;

    // Makes `root` a panel (once) whose default is the Button on its
    // descendant named `defaultName` (none when there is no such button).
    static UiPanel& mark(GameObject& root, const std::string& defaultName);

    static void describe(Describe<UiPanel>& d);
};

} // namespace fl
