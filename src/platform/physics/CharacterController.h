#pragma once
// The player's upright capsule, moved by code rather than by forces: each
// move sweeps the capsule through the world and slides along what it meets.
// It blocks rigid bodies and ray casts like any collider, and it counts as a
// body for trigger contacts.
//
// Level designer fields: center (see Collider), and
//   radius      metres (0.5)
//   height      metres end to end including the caps (2)
//   skinWidth   metres kept between the capsule and what it touches (0.08)
//   slopeLimit  degrees: steeper ground is a wall (45)
#include "platform/physics/Collider.h"

#include <cstdint>

namespace fl {

// Which sides of the capsule touched something during the last move.
enum CollisionFlags : std::uint32_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    float height() const { return height_; }
    void setHeight(float height);
    float skinWidth = 0.08f;
    float slopeLimit = 45.0f;

    // Moves by `motion` (metres, world space), sliding along obstacles.
    std::uint32_t move(const Vec3& motion);
    // Moves at `speed` (m/s, horizontal) for this frame and falls under gravity.
    bool simpleMove(const Vec3& speed);
    // The capsule stood on walkable ground after the last move.
    bool isGrounded() const { return grounded_; }
    std::uint32_t collisionFlags() const { return flags_; }
    // Metres per second of the last move.
    Vec3 velocity() const { return velocity_; }

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool grounded_ = false;
    std::uint32_t flags_ = CollisionNone;
    Vec3 velocity_{0, 0, 0};
    float fallSpeed_ = 0.0f; // m/s, simpleMove's own gravity
};

} // namespace fl
