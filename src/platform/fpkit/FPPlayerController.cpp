/*
 * Turns move input into capsule motion each frame and keeps a smoothed copy of the resulting
 * position. awake finds the capsule and the event handler; update does nothing if either is
 * missing. Horizontal motion lives in throttle_, which is also published as MotorThrottle, and
 * vertical motion in fallSpeed_, which the Jump callback sets between updates.
 */
#include "platform/fpkit/FPPlayerController.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Registry.h"

#include <cmath>

namespace fl {

void FPPlayerController::describe(Describe<FPPlayerController>& d) {
    d.field("WalkSpeed", &FPPlayerController::WalkSpeed)
     .field("RunSpeed", &FPPlayerController::RunSpeed)
     .field("CrouchSpeed", &FPPlayerController::CrouchSpeed)
     .field("JumpSpeed", &FPPlayerController::JumpSpeed)
     .field("PositionSmoothing", &FPPlayerController::PositionSmoothing)
     .property<Vec3>("SmoothPosition", [](const FPPlayerController& c) { return c.SmoothPosition(); },
                     [](FPPlayerController&, Vec3) {})
     .property<bool>("Grounded", [](const FPPlayerController& c) { return c.Grounded(); },
                     [](FPPlayerController&, bool) {});
}

float FPPlayerController::SkinWidth() const {
    const CharacterController* c = capsule_.get();
    return c ? c->skinWidth : 0.0f;
}

bool FPPlayerController::Grounded() const {
    const CharacterController* c = capsule_.get();
    return c && c->isGrounded();
}

void FPPlayerController::awake() {
    capsule_.reset(getComponent<CharacterController>());
    player_.reset(transform().root().gameObject().getComponentInChildren<FPPlayerEventHandler>(true));
    smoothPosition_ = transform().position();
}

void FPPlayerController::onEnable() {
    // Starts the smoothed position at the capsule, so a move made while disabled is not trailed
    // afterwards.
    smoothPosition_ = transform().position();
    FPPlayerEventHandler* p = player_.get();
    if (!p) return;
    p->Jump.addStartCondition(this, [this] { return Grounded(); });
    // Negative because fallSpeed_ counts downwards; the next update carries the capsule up.
    p->Jump.onStart(this, [this] { fallSpeed_ = -JumpSpeed; });
    p->Run.addStartCondition(this, [p] { return !p->Crouch.active(); });
    p->MotorThrottle.bind(this, [this] { return throttle_; });
}

void FPPlayerController::onDisable() {
    if (FPPlayerEventHandler* p = player_.get()) p->unregister(this);
}

void FPPlayerController::update() {
    FPPlayerEventHandler* p = player_.get();
    CharacterController* capsule = capsule_.get();
    const float dt = Time::deltaTime();
    // The zero check also protects the division by dt further down.
    if (!p || !capsule || dt <= 0.0f) return;
    Vec2 input = p->InputMoveVector.get();
    // Input (1, 1) becomes about (0.71, 0.71), so diagonals are no faster, while a half-pushed
    // stick keeps its lower speed.
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    const float speed = p->Crouch.active() ? CrouchSpeed : p->Run.active() ? RunSpeed : WalkSpeed;
    const float yaw = p->Rotation.bound() ? p->Rotation.get().y : math::toEuler(transform().rotation()).y;
    const Quat turn = math::fromEuler({0, yaw, 0});
    throttle_ = turn * Vec3(input.x, 0, input.y) * speed;

    const bool wasGrounded = capsule->isGrounded();
    // Only downward speed is cleared; a jump just started is negative and must survive this line.
    if (wasGrounded && fallSpeed_ > 0.0f) fallSpeed_ = 0.0f;
    // Gravity's y is negative when it pulls down, so this adds to the fall: -10 over 0.02 s gives
    // 0.2 m/s more.
    fallSpeed_ -= Physics::gravity().y * dt;
    const Vec3 before = transform().position();
    capsule->move((throttle_ - Vec3(0, fallSpeed_, 0)) * dt);
    const Vec3 after = transform().position();
    // Measured from the real displacement, so a blocked capsule shows less than the throttle asked
    // for.
    velocity_ = (after - before) / dt;
    if (capsule->isGrounded()) {
        if (fallSpeed_ > 0.0f) fallSpeed_ = 0.0f;
        // Needs a change from air to ground. A capsule still counted as grounded just after
        // take-off does not end its jump.
        if (p->Jump.active() && !wasGrounded) p->Jump.stop();
    }
    // Catch up by the same share per 1/60 s whatever the frame length.
    const float share = 1.0f - std::pow(1.0f - math::clamp01(PositionSmoothing), dt * 60.0f);
    // With PositionSmoothing 0.5 the share is 0.5 for a 1/60 s frame and 0.75 for a 1/30 s frame.
    smoothPosition_ = glm::mix(smoothPosition_, after, share);
    // Close enough counts as there, so a standing player's body stays still.
    if (glm::length(after - smoothPosition_) < 1e-4f) smoothPosition_ = after;
}

} // namespace fl
