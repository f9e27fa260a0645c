#pragma once
// The settings screen, opened from the main menu and the pause panel: one
// row per player setting (PlayerSettings.h) with its value between a "<"
// and a ">" button. A press stores the new value and applies it at once;
// CLOSE goes back to the screen it was opened from. While it is open the
// menu's back key does not ask to quit.
//
// Scene fields: panel (the screen, shown while open), values (the value
// Text of each row, in the rows' order), displayRow (the window row, shown
// only on a desktop).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace fl {
class Text;
template <class T> class Describe;
} // namespace fl

namespace game {

class SettingsScreen : public fl::Behaviour {
public:
    fl::Ref<fl::GameObject> panel;
    std::vector<fl::Ref<fl::Text>> values;
    fl::Ref<fl::GameObject> displayRow;

    void open();
    void close();
    // Row `row` one step down or up.
    void lower(int row);
    void raise(int row);

    static void describe(fl::Describe<SettingsScreen>& d);

private:
    void change(int row, int direction);
    void show();
    bool backKeyWas_ = false;
};

} // namespace game
