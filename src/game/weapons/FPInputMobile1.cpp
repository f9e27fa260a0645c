/*
 * Drives the player's activities from the input manager's buttons, with no other source for
 * buttons or axes. The Input methods only ask the event handler to start or stop an activity, and
 * the rules bound in registerHandlers keep zooming and reloading apart. Nothing is stored between
 * frames here: whether the player is zoomed or reloading is read back from the handler.
 */
#include "game/weapons/FPInputMobile1.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/fpkit/FPGlobal.h"
#include "platform/fpkit/FPPlayerCamera.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/input/InputManager.h"
#include "platform/reflect/Registry.h"

namespace game {

using fl::InputManager;

void FPInputMobile1::describe(fl::Describe<FPInputMobile1>& d) { d.inherit<FPInput>(); }

void FPInputMobile1::start() {
    startTouch(kZoomPause);
}

void FPInputMobile1::registerHandlers(fl::FPPlayerEventHandler& p) {
    FPInput::registerHandlers(p);
    // Asked when a zoom is about to start; a weapon whose maximum ammo count is 0 is refused, as
    // is any weapon during a reload.
    p.Zoom.addStartCondition(this, [&p] {
        return p.CurrentWeaponWielded.get() && !p.Reload.active() && p.CurrentWeaponMaxAmmoCount.get() != 0;
    });
    // This is the other half of the rule: the condition can't end a zoom that began before the
    // reload.
    p.Reload.onStart(this, [&p] { p.Zoom.stop(); });
}

void FPInputMobile1::InputPause() {
    if (InputManager::getButtonAny("Pause")) FPPlayer()->Pause.set(!FPPlayer()->Pause.get());
}

void FPInputMobile1::InputInteract() {
    fl::FPPlayerEventHandler& p = *FPPlayer();
    if (!p.CanInteract.get()) return;
    const bool counts = fl::FPGlobal::SimulateTouchWithMouse ? InputManager::getButtonAny("Interact")
                                                             : InputManager::getButtonUp("Interact");
    // Without a counted button the stop is asked for on every frame that CanInteract holds, not
    // just once on release.
    if (counts) p.Interact.tryStart();
    else p.Interact.tryStop();
}

void FPInputMobile1::InputAttack() {
    fl::FPPlayerEventHandler& p = *FPPlayer();
    // Returning before the button is read means that letting go during a reload is acted on only
    // after it, when the button is read again.
    if (p.Reload.active()) return;
    if (InputManager::getButtonAny("Attack")) p.Attack.tryStart();
    else p.Attack.tryStop();
}

void FPInputMobile1::InputJump() {
    if (InputManager::getButtonAny("Jump")) FPPlayer()->Jump.tryStart();
    else FPPlayer()->Jump.stop();
}

void FPInputMobile1::InputReload() {
    if (InputManager::getButtonAny("Reload")) FPPlayer()->Reload.tryStart();
}

void FPInputMobile1::InputRun() {
    fl::FPPlayerEventHandler& p = *FPPlayer();
    if (!InputManager::getButtonAny("Run")) {
        p.Run.tryStop();
        return;
    }
    // The vector is replaced only while Run counts as held; the early return above leaves it
    // untouched.
    p.InputMoveVector.set(fl::FPGlobal::SimulateTouchWithMouse
                              ? fl::Vec2(0, 1)
                              : fl::Vec2(InputManager::getAxisRaw("Horizontal"), InputManager::getAxisRaw("Vertical")));
    p.Run.tryStart();
}

void FPInputMobile1::InputCamera() {
    fl::FPPlayerEventHandler& p = *FPPlayer();
    const bool trigger = fl::FPGlobal::SimulateTouchWithMouse ? InputManager::getButtonAny("Zoom")
                                                              : InputManager::getButtonDown("Zoom");
    // Too early a press is dropped, not kept for later: it has to be made again once
    // nextAllowedStart is reached.
    if (!trigger || fl::Time::time() + fl::Clock::kEpsilon < p.Zoom.nextAllowedStart()) return;
    // One button goes both ways, and the handler's own Zoom state decides which.
    if (p.Zoom.active()) p.Zoom.tryStop();
    else p.Zoom.tryStart();
}

} // namespace game
