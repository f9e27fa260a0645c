#include "platform/physics/Collider.h"

#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace fl {

Collider::~Collider() {
    if (slot_)
        if (PhysicsWorld* w = PhysicsWorld::current()) w->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return slot_ && slot_->placedOwner ? slot_->placedOwner->rb : nullptr;
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeCollider(*this);
}

void Collider::shapeChanged() {
    if (!slot_) return;
    if (PhysicsWorld* w = PhysicsWorld::current()) w->colliderChanged(*this);
}

} // namespace fl
