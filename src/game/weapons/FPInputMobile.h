#pragma once
// The phone's first-person input: FPInput with the on-screen buttons for
// interacting, attacking, running and zooming, and the pistol crosshair of
// the mission controller hidden while zoomed. Zooming has a minimum pause
// and a minimum duration of 0.25 s, so a quick second tap does nothing.
// The look is never blocked by the cursor (a phone has none).
#include "game/weapons/FPInput.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class GamePlayManager;

class FPInputMobile : public FPInput {
public:
    static constexpr float kZoomPause = 0.25f; // s: minimum pause and duration of zooming

    void start() override;


    static void describe(fl::Describe<FPInputMobile>& d);

protected:
    void InputInteract() override;
    void InputRun() override;
    void InputJump() override;
    void InputAttack() override;
    void InputReload() override;
    void InputCamera() override;
    void registerHandlers(fl::FPPlayerEventHandler& p) override;

    void showCrosshair(bool shown);

private:
    fl::Ref<GamePlayManager> gpm;
};

} // namespace game
