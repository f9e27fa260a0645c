#pragma once
// The player's body: walks, runs and jumps the capsule of the
// CharacterController on the same object through the physics world, so it
// falls under gravity, stands on the ground and stops at walls. The look
// controller hands it the move input every frame; it moves in lateUpdate
// by game time, so slow motion slows the walk and a paused game stands.
//
// Level designer fields:
//   walkSpeed   m/s at full stick (4)
//   jumpSpeed   m/s upwards when a jump leaves the ground (4.5)
//   boostMults  run-speed factor; whoever sets it (the input driver while
//               left Shift is held) sets it every frame, and it returns
//               towards 1 by boostReturn per second on its own (1)
//   boostReturn factor per second back towards 1 (4)
//   jump        the jump flag: while set, a grounded body jumps (false)
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fl {

class CharacterController;
template <class T> class Describe;

class CharacterBody : public Behaviour {
public:
    float walkSpeed = 4.0f;
    float jumpSpeed = 4.5f;
    float boostMults = 1.0f;
    float boostReturn = 4.0f;
    bool jump = false;

    // Move input in the body's own frame: x right, z forward, each -1..1.
    void Move(const Vec3& input) { input_ = input; }
    const Vec3& moveInput() const { return input_; }
    // Horizontal speed of the last move, m/s.
    float speed() const;
    Vec3 velocity() const { return velocity_; }
    bool grounded() const;

    void awake() override;
    void lateUpdate() override;

    static void describe(Describe<CharacterBody>& d);

private:
    Ref<CharacterController> controller_;
    Vec3 input_{0, 0, 0};
    Vec3 velocity_{0, 0, 0};
    float fallSpeed_ = 0.0f; // m/s, + upwards
};

} // namespace fl
