#pragma once
// Base of every collider. A collider belongs to the rigid body on its own
// object or on its nearest ancestor (a compound body: a head collider on a
// child object moves with, and reports hits as, the soldier's body). A
// collider with no rigid body above it is static; moving its transform
// moves it at the next physics step.
//
// Level designer fields (all colliders):
//   enabled    bool, true: off = not simulated, not queried, contacts end
//   isTrigger  bool, false: a volume that reports enter/exit, never blocks
//   center     [x, y, z] metres in the object's space: offset of the shape
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

#include <memory>

namespace fl {

class Rigidbody;
struct HeightGrid;
namespace physics_detail {
struct ColliderSlot;
struct WorldImpl;
}

// What a collider is made of, in its object's space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Heightfield };
    Kind kind = Kind::Box;
    Vec3 size{1, 1, 1}; // box: full edge lengths, metres
    float radius = 0.5f; // sphere and capsule, metres
    float height = 2.0f; // capsule: end to end, including the caps, metres
    int axis = 1;        // capsule: 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const HeightGrid> grid; // height field: the ground's heights
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& center);

    // The rigid body this collider moves with; null when static.
    Rigidbody* attachedRigidbody() const;
    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Tells the physics world that size, trigger flag or centre changed.
    void shapeChanged();
    // Where the physics world placed this collider (null while not in one).
    physics_detail::ColliderSlot* slot() const { return slot_; }

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldImpl;
    friend struct physics_detail::ColliderSlot;
    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};
    physics_detail::ColliderSlot* slot_ = nullptr;
};

} // namespace fl
