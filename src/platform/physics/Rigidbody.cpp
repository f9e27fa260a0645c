/*
 * Holds the settings and motion of one rigid body and passes them to its Bullet body while body_
 * is set. Enabling registers it with the current PhysicsWorld, and disabling removes it. Without a
 * Bullet body, velocities and pushes gather in members; with one, Bullet owns the velocity and the
 * getters read it back from there. Changes of mass, gravity use and kinematic state go through the
 * world's bodyChanged, while drag, frozen rotation and velocities are applied to the Bullet body
 * directly.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace fl {

using physics_detail::toBt;
using physics_detail::toVec;

// Unregisters only if a Bullet body is still attached. The world may already have been destroyed,
// so current() is checked for null first.
Rigidbody::~Rigidbody() {
    if (body_)
        if (PhysicsWorld* w = PhysicsWorld::current()) w->removeBody(*this);
}

void Rigidbody::settingsChanged() {
    if (!body_) return;
    if (PhysicsWorld* w = PhysicsWorld::current()) w->bodyChanged(*this);
}

void Rigidbody::setMass(float kg) {
    // Keeps mass_ positive, since addForce divides by it: -2 is stored as 2, and 0 as 0.0001.
    kg = std::max(std::fabs(kg), 1e-4f);
    if (mass_ == kg) return;
    mass_ = kg;
    settingsChanged();
}

void Rigidbody::setDrag(float perSecond) {
    if (drag_ == perSecond) return;
    drag_ = std::max(0.0f, perSecond);
    // Damping is applied for a given step length: the body's dampingStep when that is positive,
    // otherwise 0.02.
    if (body_) body_->applyDamping(body_->dampingStep > 0 ? body_->dampingStep : 0.02f);
}

void Rigidbody::setAngularDrag(float perSecond) {
    if (angularDrag_ == perSecond) return;
    angularDrag_ = std::max(0.0f, perSecond);
    if (body_) body_->applyDamping(body_->dampingStep > 0 ? body_->dampingStep : 0.02f);
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    settingsChanged();
}

void Rigidbody::setKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    settingsChanged();
}

void Rigidbody::setFreezeRotation(bool freeze) {
    if (freezeRotation_ == freeze) return;
    freezeRotation_ = freeze;
    if (freeze) angularVelocity_ = Vec3(0);
    if (!body_) return;
    // A zero angular factor makes Bullet ignore torques but does not stop existing spin, so the
    // angular velocity is cleared as well. Unfreezing restores the factor, not the old spin.
    body_->body->setAngularFactor(freeze ? 0.0f : 1.0f);
    if (freeze) body_->body->setAngularVelocity(btVector3(0, 0, 0));
}

Vec3 Rigidbody::velocity() const { return body_ ? toVec(body_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(const Vec3& v) {
    if (!body_) {
        velocity_ = v;
        return;
    }
    if (isKinematic_) return;
    body_->body->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, and setting its velocity does not wake it, so it is
    // activated explicitly.
    body_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return body_ ? toVec(body_->body->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (freezeRotation_) return;
    if (!body_) {
        angularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    body_->body->setAngularVelocity(toBt(w));
    body_->body->activate(true);
}

// Acceleration and VelocityChange are independent of mass; the other modes are not. With a mass of
// 2 and an input of 10, Impulse adds 5 to the velocity, VelocityChange adds 10, and Acceleration
// becomes a force of 20.
void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (isKinematic_) return; // kinematic bodies follow their transform only
    if (!body_) {
        switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
        case ForceMode::Impulse: velocity_ += force / mass_; break;
        case ForceMode::VelocityChange: velocity_ += force; break;
        }
        return;
    }
    btRigidBody& b = *body_->body;
    switch (mode) {
    case ForceMode::Force: b.applyCentralForce(toBt(force)); break;
    case ForceMode::Acceleration: b.applyCentralForce(toBt(force * mass_)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + toBt(force)); break;
    }
    b.activate(true);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic_ || freezeRotation_) return;
    if (!body_) {
        if (mode == ForceMode::Force || mode == ForceMode::Acceleration) pendingTorque_ += torque;
        return;
    }
    btRigidBody& b = *body_->body;
    switch (mode) {
    case ForceMode::Force: b.applyTorque(toBt(torque)); break;
    case ForceMode::Acceleration: b.applyTorque(toBt(torque * mass_)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + toBt(torque)); break;
    }
    b.activate(true);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (isKinematic_) return;
    if (!body_) {
        addForce(force, mode);
        return;
    }
    btRigidBody& b = *body_->body;
    // Bullet expects the offset from the centre of mass in world axes, not a world point: a hit at
    // x = 3 on a body centred at x = 1 gives an arm of 2.
    const btVector3 arm = toBt(worldPoint) - b.getCenterOfMassPosition();
    switch (mode) {
    case ForceMode::Force: b.applyForce(toBt(force), arm); break;
    case ForceMode::Acceleration: b.applyForce(toBt(force * mass_), arm); break;
    case ForceMode::Impulse: b.applyImpulse(toBt(force), arm); break;
    // Bullet divides an impulse by the mass, so multiplying first makes the linear velocity change
    // by exactly force; the spin still depends on the arm and the inertia.
    case ForceMode::VelocityChange: b.applyImpulse(toBt(force * mass_), arm); break;
    }
    b.activate(true);
}

// False without a Bullet body and for kinematic bodies, whatever Bullet's activation state says.
bool Rigidbody::isSleeping() const { return body_ && !isKinematic_ && !body_->body->isActive(); }

void Rigidbody::wakeUp() {
    if (body_) body_->body->activate(true);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeBody(*this);
}

} // namespace fl
