/*
 * Turns the stored move input into one capsule step per frame. lateUpdate joins a level walk with
 * a fall speed carried from frame to frame, sends both through the CharacterController, and takes
 * velocity_ from where the body ended up. Without a controller it only slides level.
 */
#include "platform/weaponkit/CharacterBody.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace fl {
namespace {
// Downward speed kept while standing, so the capsule stays pressed to the
// ground over small steps and down slopes instead of floating off them.
constexpr float kGroundStick = 1.0f;
} // namespace

void CharacterBody::describe(Describe<CharacterBody>& d) {
    d.field("walkSpeed", &CharacterBody::walkSpeed)
     .field("jumpSpeed", &CharacterBody::jumpSpeed)
     .field("boostMults", &CharacterBody::boostMults)
     .field("boostReturn", &CharacterBody::boostReturn)
     .field("jump", &CharacterBody::jump);
}

void CharacterBody::awake() { controller_.reset(getComponent<CharacterController>()); }

float CharacterBody::speed() const { return glm::length(Vec3(velocity_.x, 0.0f, velocity_.z)); }

bool CharacterBody::grounded() const {
    const CharacterController* c = controller_.get();
    return c && c->isGrounded();
}

void CharacterBody::lateUpdate() {
    const float dt = Time::deltaTime();
    // A paused frame keeps the last velocity_; this also guards the division by dt below.
    if (!(dt > 0.0f)) return;
    boostMults = math::moveTowards(boostMults, 1.0f, boostReturn * dt);

    // Diagonal (1, 0, 1) has length 1.41 and is cut to 0.71 each; a half-pushed stick stays
    // slower.
    Vec3 input(std::clamp(input_.x, -1.0f, 1.0f), 0.0f, std::clamp(input_.z, -1.0f, 1.0f));
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    const Vec3 walk = transform().transformDirection(input) * walkSpeed * boostMults;

    const bool onGround = grounded();
    // Only a falling speed is reset, so a rising jump survives a frame still reported as grounded.
    if (onGround && fallSpeed_ < 0.0f) fallSpeed_ = -kGroundStick;
    if (onGround && jump) fallSpeed_ = jumpSpeed;
    fallSpeed_ += Physics::gravity().y * dt;

    const Vec3 motion = Vec3(walk.x, 0.0f, walk.z) * dt + Vec3(0.0f, fallSpeed_ * dt, 0.0f);
    CharacterController* c = controller_.get();
    if (!c) {
        transform().setPosition(transform().position() + Vec3(motion.x, 0.0f, motion.z));
        velocity_ = Vec3(walk.x, 0.0f, walk.z);
        return;
    }
    const Vec3 before = transform().position();
    const std::uint32_t flags = c->move(motion);
    // Measured, not requested: walking into a wall reads as slow.
    velocity_ = (transform().position() - before) / dt;
    // Without this the body would hang at a ceiling until gravity used up the jump.
    if ((flags & CollisionAbove) && fallSpeed_ > 0.0f) fallSpeed_ = 0.0f;
    if (c->isGrounded() && fallSpeed_ < 0.0f) fallSpeed_ = -kGroundStick;
}

} // namespace fl
