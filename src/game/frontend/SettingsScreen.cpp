/*
 * Steps and shows the settings listed by settings::choices(): the row number a button passes is an
 * index into that list, and the scene's value texts follow the same order. Both buttons go through
 * change, which stores the new value and redraws the rows. open and close borrow the shared
 * policyPanelOn flag, so they work as a pair.
 */
#include "game/frontend/SettingsScreen.h"

#include "game/state/GameConstants.h"
#include "game/state/PlayerSettings.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Text.h"

namespace game {

void SettingsScreen::describe(fl::Describe<SettingsScreen>& d) {
    d.field("panel", &SettingsScreen::panel)
     .field("values", &SettingsScreen::values)
     .field("displayRow", &SettingsScreen::displayRow)
     .op("open", &SettingsScreen::open)
     .op("close", &SettingsScreen::close)
     .op("lower", &SettingsScreen::lower)
     .op("raise", &SettingsScreen::raise);
}

void SettingsScreen::open() {
    // A second open would save the flag already cleared below, and close would then leave the back
    // key off.
    if (panel->activeSelf()) return;
    backKeyWas_ = GameConstants::policyPanelOn;
    GameConstants::policyPanelOn = false;
    if (fl::GameObject* row = displayRow.get()) row->setActive(settings::kDesktop);
    show();
    panel->setActive(true);
}

void SettingsScreen::close() {
    // Closing a screen that is not open would write an old saved flag over the current one.
    if (!panel->activeSelf()) return;
    panel->setActive(false);
    GameConstants::policyPanelOn = backKeyWas_;
}

void SettingsScreen::lower(int row) { change(row, -1); }
void SettingsScreen::raise(int row) { change(row, +1); }

void SettingsScreen::change(int row, int direction) {
    const auto& all = settings::choices();
    if (row < 0 || row >= static_cast<int>(all.size())) {
        fl::log::warning("SettingsScreen: there is no row ", row);
        return;
    }
    const settings::Choice& c = all[static_cast<std::size_t>(row)];
    const int next = settings::stepped(c, settings::value(c), direction);
    settings::set(c, next);
    fl::log::info("setting ", c.key, " = ", next);
    show();
}

void SettingsScreen::show() {
    const auto& all = settings::choices();
    // The shorter list ends the loop, so a scene with fewer texts still fills the ones it has.
    for (std::size_t i = 0; i < all.size() && i < values.size(); ++i)
        if (fl::Text* t = values[i].get()) t->setText(settings::shown(all[i], settings::value(all[i])));
}

} // namespace game
