#pragma once
// The first-person player's input, on the player object. Every frame it
// reads the on-screen controls (the virtual sticks and buttons) and the
// framework's input manager, and turns them into the player's activities
// and move vector through the event handler; it answers the look values
// from the look stick; and it offers eight operations for on-screen
// buttons (Run, Crouch, Jump, Reload, zoomOff, Zoom, ThirdPerson, Weapon).
//
// The look: the look stick ("h2", "v2") divided by GameManager's
// AIM_SMOOTH and scaled by the time scale (so it slows in slow motion and
// stops at 0), averaged over the last MouseLookSmoothSteps frames with
// weights falling by MouseLookSmoothWeight per frame, then scaled by the
// sensitivity (vertical negated unless inverted). It is worked out at most
// once per frame, however many ask.
//
// Level designer fields:
//   MouseLookSensitivity           look gain per axis (5, 5)
//   MouseLookSmoothSteps           frames averaged, 1..20 (10)
//   MouseLookSmoothWeight          weight between successive frames, 0..1 (0.5)
//   MouseLookAcceleration          faster sticks turn faster (off)
//   MouseLookAccelerationThreshold speed at or below which that is ignored (0.4)
//   MouseLookInvert                stick up looks down (off)
//   MouseCursorBlocksMouseLook     no look while the cursor is not locked (on)
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace fl {
class FPPlayerCamera;
class FPPlayerEventHandler;
template <class T> class Describe;
}

namespace game {

class FPInput : public fl::Behaviour {
public:
    fl::Vec2 MouseLookSensitivity{5.0f, 5.0f};
    std::int32_t MouseLookSmoothSteps = 10;
    float MouseLookSmoothWeight = 0.5f;
    bool MouseLookAcceleration = false;
    float MouseLookAccelerationThreshold = 0.4f;
    bool MouseLookInvert = false;
    fl::Vec2 m_MouseLookSmoothMove{0, 0};
    fl::Vec2 m_MouseLookRawMove{0, 0};
    std::vector<fl::Vec2> m_MouseLookSmoothBuffer;
    std::int32_t m_LastMouseLookFrame = -1;
    fl::Vec2 m_CurrentMouseLook{0, 0};
    bool MouseCursorBlocksMouseLook = true;
    fl::Vec2 m_MoveVector{0, 0};
    bool m_AllowGameplayInput = true;
    bool _crouch = false;
    bool _zoom_state = false;
    bool _run = false;

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // On-screen buttons.
    void Run();
    void Crouch();
    void Jump();
    void Reload();
    void zoomOff();
    void Zoom();
    void ThirdPerson();
    void Weapon();

    // The values answered for the event handler.
    fl::Vec2 GetMouseLook();
    fl::Vec2 GetMouseLookRaw();
    // Whether pushing up looks down: the rig's own setting, turned over by
    // the player's `invertLook`.
    bool looksInverted() const;
    void SetMoveVector(const fl::Vec2& v);
    bool GetPause() const;
    void SetPause(bool pause);

    // The player's event handler, found among the root's children on first use.
    fl::FPPlayerEventHandler* FPPlayer();
    // The player's camera, likewise.
    fl::FPPlayerCamera* FPCamera();

    static void describe(fl::Describe<FPInput>& d);

protected:
    // One frame's reads, in the order update() runs them.
    virtual void InputPause();
    virtual void InputInteract();
    void InputMove();
    virtual void InputRun();
    virtual void InputJump();
    void InputCrouch();
    virtual void InputAttack();
    void InputAttackSecondKind();
    virtual void InputReload();
    void InputSetWeapon();
    virtual void InputCamera();

    // Binds this component's handlers; subclasses add theirs after it.
    virtual void registerHandlers(fl::FPPlayerEventHandler& p);

    // The touch inputs' start: the camera's pitch brought into -180..180,
    // zooming given `zoomPause` as its minimum pause and duration, and the
    // look never blocked by a cursor (a phone has none).
    void startTouch(float zoomPause);

private:
    fl::Ref<fl::FPPlayerEventHandler> m_FPPlayer;
    bool playerLookedUp_ = false;
    fl::Ref<fl::FPPlayerCamera> m_FPCamera;
    bool cameraLookedUp_ = false;
};

} // namespace game
