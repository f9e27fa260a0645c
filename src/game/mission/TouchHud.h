#pragma once
// The HUD for the hands the player has. The phone's on-screen sticks and
// buttons (FIRE, ZOOM, RELOAD, JUMP, BREATH, the sticks, mission 4's set)
// show on a touch screen, from the first touch of a finger, or always or
// never as the stored setting `touchControls` asks (keys::touchControls:
// 0 automatic, 1 on, 2 off). Without them the HUD keeps what a desktop
// needs and its hints name keys instead of taps.
namespace game {

class GamePlayManager;

namespace touch_hud {

// Whether the on-screen controls are shown now.
bool controlsShown();
// Shows or hides the controls and words the hints to match; every frame.
void apply(GamePlayManager& gpm);

} // namespace touch_hud
} // namespace game
