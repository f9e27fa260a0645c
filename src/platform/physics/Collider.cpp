/*
 * Registers a collider with the current physics world while it is enabled and reports changes to
 * it, with slot_ non-null only while a world holds its record.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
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
    // Once placed, the answer is the owner the world recorded, which can lag behind a hierarchy
    // change until the next rebuild.
    if (slot_ && slot_->placed) return slot_->placedOwner ? slot_->placedOwner->rb : nullptr;
    // Not placed yet (added this frame): the same rule the world will apply.
    if (!slot_ || dynamic_cast<const CharacterController*>(this)) return nullptr;
    // The search starts at the collider's own object, so a body there wins over one on an
    // ancestor.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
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
