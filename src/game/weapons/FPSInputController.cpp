#include "game/weapons/FPSInputController.h"

#include "game/mission/GamePlayManager.h"
#include "game/weapons/ControlSettings.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHanddle.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/weaponkit/CharacterBody.h"
#include "platform/weaponkit/LookMoveController.h"

#include <algorithm>

namespace game {
namespace {
constexpr float kRunBoost = 1.4f;
} // namespace

void FPSInputController::describe(fl::Describe<FPSInputController>& d) {
    d.field("gunHanddle", &FPSInputController::gunHanddle)
     .field("FPSmotor", &FPSInputController::FPSmotor)
     .field("gpm", &FPSInputController::gpm)
     .field("TouchSensMult", &FPSInputController::TouchSensMult);
}

void FPSInputController::awake() {
    gunHanddle.reset(getComponent<GunHanddle>());
    FPSmotor.reset(getComponent<fl::LookMoveController>());
}

void FPSInputController::start() {
    gpm.reset(GamePlayManager::inScene(gameObject().world()));
    fl::Time::setTargetFrameRate(60);
    readLookSettings();
}

void FPSInputController::readLookSettings() {
    fl::LookMoveController* motor = FPSmotor.get();
    if (!motor) return;
    // Through a scope or the sights the player's scope speed holds.
    const GunHanddle* handler = gunHanddle.get();
    const Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
    const char* key = gun && gun->Zooming ? controls::kScopeSensitivity : controls::kLookSensitivity;
    motor->lookSensitivity = controls::lookSpeed(key);
    motor->invertLook = controls::lookInverted();
}

void FPSInputController::onDisable() { fl::Screen::setPointerCaptured(false); }

void FPSInputController::pauseRead() {
    if (!fl::Input::getButtonDown("Pause") && !fl::Input::getKeyDown("Escape")) return;
    if (GamePlayManager* controller = gpm.get()) controller->togglePause();
}

void FPSInputController::update() {
    pauseRead();
    // Under a cut scene the rig takes no input: no look, no shot, no zoom.
    const GamePlayManager* controller = gpm.get();
    const bool running = fl::Time::timeScale() > 0.0f && !(controller && controller->cutSceneHasView());
    fl::Screen::setPointerCaptured(running);
    if (!running) return;
    readLookSettings();

    fl::LookMoveController* motor = FPSmotor.get();
    fl::CharacterBody* body = motor ? motor->body() : nullptr;
    GunHanddle* handler = gunHanddle.get();
    const bool shift = fl::Input::getKey("LeftShift");
    if (motor) {
        // Fingers dragged on the game view (not on a control) look too.
        fl::Vec2 drag{0, 0};
        for (const fl::Touch& t : fl::Input::touches()) drag += t.deltaPosition;
        const fl::Vec2 look = fl::Vec2(fl::Input::getAxis("Mouse X"), fl::Input::getAxis("Mouse Y")) + drag * TouchSensMult;
        motor->mouseDirection = look / kLookDivisor;
        motor->Move({fl::Input::getAxis("Horizontal"), 0.0f, fl::Input::getAxis("Vertical")});
    }
    if (body) {
        body->jump = fl::Input::getButton("X");
        if (shift) body->boostMults = kRunBoost;
    }
    if (motor) motor->Holdbreath(shift || fl::Input::getButton("HoldBreath") ? 0.0f : 1.0f);
    if (!handler) return;
    // A click that went down and up between two frames fires once too.
    if (fl::Input::getButton("RT") || fl::Input::getButtonDown("RT")) handler->Shoot();
    if (fl::Input::getButtonDown("RB")) handler->Zoom();
    if (fl::Input::getButtonDown("LB")) handler->Reload();
    if (fl::Input::getKeyDown("Q")) handler->SwitchGun();
    const float wheel = fl::Input::mouseScrollDelta();
    if (wheel > 0.0f || fl::Input::getButtonDown("ZoomIn")) handler->ZoomAdjust(1);
    if (wheel < 0.0f || fl::Input::getButtonDown("ZoomOut")) handler->ZoomAdjust(0);
    showGunInHand();
}

void FPSInputController::showGunInHand() {
    // The HUD's three weapon icons (pistol, assault rifle, sniper rifle)
    // step round with the mission controller's changeGun; they are stepped
    // until they show the gun in hand, however it was switched.
    GamePlayManager* controller = gpm.get();
    const GunHanddle* handler = gunHanddle.get();
    if (!controller || !handler) return;
    constexpr int kIcons = 3;
    if (handler->GunIndex < 0 || handler->GunIndex >= kIcons) return;
    for (int step = 0; step < kIcons && controller->changeWeapon != handler->GunIndex; ++step) controller->changeGun();
}

} // namespace game
