#pragma once
// Moves the player's capsule (the CharacterController on the same object)
// from the event handler's input move vector, turned by the view's yaw:
// walking, running, crouching, jumping and falling. Jumping starts only on
// the ground and ends on landing. The smoothed position follows the
// capsule's position a little behind it, so the body and the view do not
// shake with every step over uneven ground.
//
// Level designer fields:
//   WalkSpeed, RunSpeed, CrouchSpeed  m/s
//   JumpSpeed          m/s upwards at the start of a jump
//   PositionSmoothing  fraction of the way the smoothed position catches
//                      up each 1/60 s (1: no smoothing)
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fl {

template <class T> class Describe;
class CharacterController;
class FPPlayerEventHandler;

class FPPlayerController : public Behaviour {
public:
    float WalkSpeed = 3.5f;
    float RunSpeed = 6.0f;
    float CrouchSpeed = 1.6f;
    float JumpSpeed = 4.5f;
    float PositionSmoothing = 0.5f;

    Vec3 SmoothPosition() const { return smoothPosition_; }
    // m kept between the capsule and what it touches.
    float SkinWidth() const;
    bool Grounded() const;
    // m/s of the last move.
    Vec3 Velocity() const { return velocity_; }

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

    static void describe(Describe<FPPlayerController>& d);

private:
    Ref<CharacterController> capsule_;
    Ref<FPPlayerEventHandler> player_;
    Vec3 smoothPosition_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    Vec3 throttle_{0, 0, 0};
    float fallSpeed_ = 0.0f; // m/s, + down
};

} // namespace fl
