#pragma once
// Base of the joints. A joint ties the rigid body on its own object to
// `connectedBody`, or to a fixed point in the world when that is empty. When
// the force (or torque) the joint had to apply in a physics step exceeds its
// limit, the joint breaks: onJointBreak(force) goes to the behaviours of its
// object after that step and the joint component is removed.
//
// Level designer fields (all joints):
//   connectedBody  "@id" of an object with a Rigidbody, or null (the world)
//   breakForce     newtons (unbreakable when 0 or absent)
//   breakTorque    newton metres (unbreakable when 0 or absent)
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fl {

class Rigidbody;
namespace physics_detail {
struct JointRecord;
struct WorldImpl;
}

class Joint : public Behaviour {
public:
    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    // 0 = unbreakable (JSON has no infinity).
    float breakForce = 0.0f;
    float breakTorque = 0.0f;

    void onEnable() override;
    void onDisable() override;

    enum class Kind { Fixed, Hinge };
    virtual Kind kind() const = 0;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldImpl;
    physics_detail::JointRecord* record_ = nullptr;
};

} // namespace fl
