/*
 * Matches the HUD to touch or desktop play by showing or hiding two widget types and rewording the
 * hints. apply() asks controlsShown() once and uses that answer for both jobs, so buttons and
 * wording agree within a frame.
 */
#include "game/mission/TouchHud.h"

#include "game/mission/GamePlayManager.h"
#include "game/state/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSubsystem.h"
#include "platform/input/VirtualButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/reflect/Registry.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSubsystem.h"

namespace game::touch_hud {
namespace {

struct Hint {
    const char* path; // under the HUD's canvas
    const char* touch;
    const char* desktop;
};
constexpr Hint kHints[] = {
    {"ShooterCanvas/WeaponSwitch/Hint", "tap to switch", "Q to switch"},
    {"ShooterCanvas/HealthPack/Caption", "MEDIC", "H: MEDIC"},
    {"ControlHint/Line0", "Hold FIRE to shoot, ZOOM to aim down the scope.", "Left click to fire, right click to aim down the scope."},
    {"ControlHint/Line1", "Drag the left stick to move; tap MEDIC to heal.", "W A S D to move, the mouse to look; H: medic."},
};

} // namespace

bool controlsShown() {
    const int mode = fl::prefs::getInt(keys::touchControls, 0);
    if (mode == 1) return true;
    if (mode == 2) return false;
    // Any stored value other than 1 or 2 lands here, a missing one included since it reads as 0.
    // Without an input subsystem the controls stay hidden.
    const fl::InputSubsystem* input = fl::InputSubsystem::current();
    return input && input->touchSeen();
}

void apply(GamePlayManager& gpm) {
    const bool shown = controlsShown();
    if (fl::UiSubsystem* ui = fl::UiSubsystem::current()) {
        ui->setTypeHidden(fl::typeInfoOf<fl::VirtualButton>(), !shown);
        ui->setTypeHidden(fl::typeInfoOf<fl::VirtualJoystick>(), !shown);
    }
    // The widgets are hidden by type and need no canvas, so this test comes after them and skips
    // only the hints.
    fl::GameObject* hud = gpm.mainCanvas.get();
    if (!hud) return;
    for (const Hint& h : kHints) {
        fl::Transform* t = hud->transform().find(h.path);
        fl::Text* text = t ? t->gameObject().getComponent<fl::Text>() : nullptr;
        const char* wanted = shown ? h.touch : h.desktop;
        // This runs every frame, so the text is set only when the wording changes; a hint absent
        // from the canvas is passed over.
        if (text && text->text != wanted) text->setText(wanted);
    }
}

} // namespace game::touch_hud
