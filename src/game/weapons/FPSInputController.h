#pragma once
// The rifle's input driver on the player: every frame it reads the look
// and move axes, the virtual buttons and the keys, in this order, and
// drives the look-and-move controller, the character body and the weapon
// handler:
//   1. look: mouseDirection = ("Mouse X", "Mouse Y") / 26, with fingers
//      dragged on the game view adding TouchSensMult a pixel
//   2. move: ("Horizontal", 0, "Vertical")
//   3. jump flag = "X" held
//   4. left Shift held: run-speed factor 1.4
//   5. sway target 1, or 0 while left Shift (or "HoldBreath") is held
//   6. "RT" held: Shoot (the gun's own limits decide what fires)
//   7. "RB" pressed: Zoom; 8. "LB" pressed: Reload; 9. Q pressed: next gun
// and then the desktop's own, and the HUD's weapon icons set to the gun in
// hand: the mouse wheel (or "ZoomIn"/"ZoomOut") steps
// the zoom level, "Pause" or Escape pauses and resumes through the
// mission controller, and the pointer is captured while the game runs.
// While the game is paused (time scale 0) or a cut-scene camera has the
// view, only the pause read runs.
// On its first frame it asks for 60 frames a second; every frame it reads
// the player's look settings (ControlSettings.h), so a change on the
// settings screen holds at once.
//
// Scene fields: TouchSensMult (look units per pixel of a finger dragged on
// the game view, 0.05).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {
class LookMoveController;
template <class T> class Describe;
} // namespace fl

namespace game {

class GamePlayManager;
class GunHanddle;

class FPSInputController : public fl::Behaviour {
public:
    fl::Ref<GunHanddle> gunHanddle;
    fl::Ref<fl::LookMoveController> FPSmotor;
    fl::Ref<GamePlayManager> gpm;
    float TouchSensMult = 0.05f;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    static void describe(fl::Describe<FPSInputController>& d);

private:
    void pauseRead();
    // The player's look speed (the plain or the scope one, as the gun in
    // hand zooms) and invert choice, as stored now.
    void readLookSettings();
    void showGunInHand();
};

} // namespace game
