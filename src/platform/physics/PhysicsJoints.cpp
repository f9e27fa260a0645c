// Joints as Bullet constraints, and the ones that break under load.
#include "platform/physics/BulletWorld.h"
#include "platform/physics/HingeJoint.h"

namespace fl::physics_detail {

// The world keeps a plain pointer to the constraint, so it must be taken out there before it is
// freed. A record without a constraint passes through unharmed.
void WorldImpl::destroyJointConstraint(JointRecord& j) {
    if (j.constraint) world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

// Builds the constraint from the poses the bodies have at this moment. If a needed body is not in
// the world yet, it returns with the record still empty.
void WorldImpl::createJoint(JointRecord& j) {
    Joint& joint = *j.joint;
    Rigidbody* own = joint.getComponent<Rigidbody>();
    if (!own || !own->isActiveAndEnabled() || !own->body_ || !own->body_->inWorld) return;
    BodyRecord* other = nullptr;
    if (!joint.connectedBody.empty()) {
        Rigidbody* rb = joint.connectedBody.get();
        if (!rb->isActiveAndEnabled() || !rb->body_ || !rb->body_->inWorld) return; // waits for it
        other = rb->body_;
    }
    btRigidBody& a = *own->body_->body;
    btRigidBody& b = other ? *other->body : btTypedConstraint::getFixedBody();
    const btTransform wa = a.getWorldTransform();
    const btTransform wb = other ? b.getWorldTransform() : btTransform::getIdentity();
    if (joint.kind() == Joint::Kind::Fixed) {
        // The joint's frame is the body's own origin, and the second frame is that same pose seen
        // from the other body. Unrotated bodies at x = 5 and x = 2 are thus held 3 apart.
        j.constraint = std::make_unique<btFixedConstraint>(a, b, btTransform::getIdentity(), wb.inverse() * wa);
    } else {
        const auto& hinge = static_cast<const HingeJoint&>(joint);
        // Body poses carry no scale, so it goes into the pivot: anchor (0, 1, 0) at scale 2 lies 2
        // m up.
        const btVector3 pivotA = toBt(hinge.anchor * joint.transform().lossyScale());
        const float axisLength = glm::length(hinge.axis);
        const btVector3 axisA = axisLength > 0 ? toBt(hinge.axis / axisLength) : btVector3(1, 0, 0);
        if (other) {
            // Pivot and axis go through world space into the other body's space. The axis is a
            // direction, so it is only rotated; a rotation's transpose is its inverse.
            const btVector3 pivotB = wb.inverse() * (wa * pivotA);
            const btVector3 axisB = wb.getBasis().transpose() * (wa.getBasis() * axisA);
            j.constraint = std::make_unique<btHingeConstraint>(a, b, pivotA, pivotB, axisA, axisB);
        } else {
            j.constraint = std::make_unique<btHingeConstraint>(a, pivotA, axisA);
        }
    }
    // Bullet writes the applied loads into the record itself, which must therefore outlive the
    // constraint.
    j.constraint->setJointFeedback(&j.feedback);
    j.constraint->enableFeedback(true);
    // The flag turns off collisions between the two joined bodies.
    world->addConstraint(j.constraint.get(), true);
    j.a = own->body_;
    j.b = other;
}

void WorldImpl::checkJoints() {
    for (auto& jp : joints) {
        JointRecord& j = *jp;
        if (!j.constraint) continue;
        const Joint& joint = *j.joint;
        if (joint.breakForce <= 0 && joint.breakTorque <= 0) continue;
        const float force = j.feedback.m_appliedForceBodyA.length();
        const float torque = j.feedback.m_appliedTorqueBodyA.length();
        // A limit of 0 is left out of the test, and a load exactly at its limit holds: with
        // breakForce 500, 500 N holds and 501 N breaks. A break by torque alone still reports the
        // force.
        if ((joint.breakForce > 0 && force > joint.breakForce) || (joint.breakTorque > 0 && torque > joint.breakTorque)) {
            destroyJointConstraint(j);
            j.broken = true;
            events.push_back(Event{Event::JointBreak, {}, {}, Ref<Joint>(j.joint), force});
        }
    }
}

} // namespace fl::physics_detail
