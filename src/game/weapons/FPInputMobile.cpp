/*
 * Turns the phone's buttons into start and stop requests on the player's event handler. Each Input
 * method reads its own button and asks the handler, while registerHandlers adds the rules that tie
 * zooming to the weapon in hand and to reloading. The crosshair belongs to the mission controller
 * looked up in start, so in a scene without one the same input runs and showCrosshair does
 * nothing.
 */
#include "game/weapons/FPInputMobile.h"

#include "game/mission/GamePlayManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/fpkit/FPGlobal.h"
#include "platform/fpkit/FPPlayerCamera.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/input/Input.h"
#include "platform/input/InputManager.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Image.h"

namespace game {

void FPInputMobile::describe(fl::Describe<FPInputMobile>& d) { d.inherit<FPInput>(); }

void FPInputMobile::start() {
    gpm.reset(GamePlayManager::inScene(gameObject().world()));
    startTouch(kZoomPause);
}

void FPInputMobile::showCrosshair(bool shown) {
    const GamePlayManager* manager = gpm.get();
    if (!manager) return;
    if (fl::Image* aim = manager->pistolAim.get()) aim->gameObject().setActive(shown);
}

void FPInputMobile::registerHandlers(fl::FPPlayerEventHandler& p) {
    FPInput::registerHandlers(p);
    // A zoom needs a wielded weapon, no reload under way and a maximum ammo count other than 0.
    p.Zoom.addStartCondition(this, [this, &p] {
        if (!p.CurrentWeaponWielded.get()) return false;
        if (p.Reload.active()) {
            showCrosshair(true);
            return false;
        }
        return p.CurrentWeaponMaxAmmoCount.get() != 0;
    });
    // The condition above only bars new zooms; one already active when a reload begins has to be
    // ended here.
    p.Reload.onStart(this, [this, &p] {
        p.Zoom.stop();
        showCrosshair(true);
    });
}

void FPInputMobile::InputInteract() {
    fl::FPPlayerEventHandler& p = *FPPlayer();
    // While CanInteract is false neither a start nor a stop is sent, so Interact keeps the state
    // it had.
    if (!p.CanInteract.get()) return;
    const bool counts = fl::FPGlobal::SimulateTouchWithMouse ? fl::InputManager::getButtonAny("Interact")
                                                             : fl::InputManager::getButtonUp("Interact");
    if (counts) p.Interact.tryStart();
    else p.Interact.tryStop();
}

void FPInputMobile::InputAttack() {
    fl::FPPlayerEventHandler& p = *FPPlayer();
    // During a reload neither a press nor a release reaches Attack.
    if (p.Reload.active()) return;
    if (fl::Input::getButton("Attack")) p.Attack.tryStart();
    else p.Attack.tryStop();
}

void FPInputMobile::InputJump() {
    if (fl::Input::getButton("Jump")) FPPlayer()->Jump.tryStart();
    else FPPlayer()->Jump.stop();
}

void FPInputMobile::InputReload() {
    if (fl::Input::getButton("Reload")) FPPlayer()->Reload.tryStart();
}

void FPInputMobile::InputRun() {
    fl::FPPlayerEventHandler& p = *FPPlayer();
    if (!fl::Input::getButton("Run")) {
        p.Run.tryStop();
        return;
    }
    // With a mouse standing in for touch, running goes straight ahead at (0, 1); otherwise the two
    // axes steer it.
    p.InputMoveVector.set(fl::FPGlobal::SimulateTouchWithMouse
                              ? fl::Vec2(0, 1)
                              : fl::Vec2(fl::Input::getAxis("Horizontal"), fl::Input::getAxis("Vertical")));
    p.Run.tryStart();
}

void FPInputMobile::InputCamera() {
    fl::FPPlayerEventHandler& p = *FPPlayer();
    const bool trigger = fl::FPGlobal::SimulateTouchWithMouse ? fl::Input::getButton("Zoom")
                                                              : fl::Input::getButtonDown("Zoom");
    // The pause holds for leaving the zoom as well as entering it: with the next start allowed at
    // 10.25 s, a tap at 10.10 is dropped. kEpsilon lets a tap through that falls short of the
    // limit by rounding alone.
    if (!trigger || fl::Time::time() + fl::Clock::kEpsilon < p.Zoom.nextAllowedStart()) return;
    if (p.Zoom.active()) {
        p.Zoom.tryStop();
        showCrosshair(true);
    } else {
        p.Zoom.tryStart();
        showCrosshair(false);
    }
}

} // namespace game
