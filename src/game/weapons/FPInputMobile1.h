#pragma once
// The first-person input that takes every button from the framework's
// input manager (held, pressed or released this frame all count), for
// controls bound there rather than on the virtual sticks. Like
// FPInputMobile it gives zooming its 0.25 s minimum pause and duration
// and never blocks the look by the cursor; it leaves the crosshair alone.
#include "game/weapons/FPInput.h"

namespace fl {
template <class T> class Describe;
}

namespace game {

class FPInputMobile1 : public FPInput {
public:
    static constexpr float kZoomPause = 0.25f; // s

    void start() override;

    static void describe(fl::Describe<FPInputMobile1>& d);

protected:
    void InputPause() override;
    void InputInteract() override;
    void InputRun() override;
    void InputJump() override;
    void InputAttack() override;
    void InputReload() override;
    void InputCamera() override;
    void registerHandlers(fl::FPPlayerEventHandler& p) override;

private:
};

} // namespace game
