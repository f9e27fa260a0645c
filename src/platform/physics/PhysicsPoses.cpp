// Keeping Bullet's poses and the transforms in step: colliders and bodies
// moved by code go to Bullet before a step, dynamic bodies come back after.
#include "platform/physics/BulletWorld.h"

namespace fl::physics_detail {

void WorldImpl::poseStandalone(Standalone& s) {
    const btTransform pose = colliderWorldPose(*s.phys.collider);
    s.object->setWorldTransform(pose);
    if (s.phys.kind == ObjectKind::Static) s.object->setInterpolationWorldTransform(pose);
    s.seen = s.phys.collider->transform().changeCount();
    world->updateSingleAabb(s.object.get());
}

void WorldImpl::fileLayer(btCollisionObject& object, int& filed, int layer) {
    if (filed == layer) return;
    filed = layer;
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) proxy->m_collisionFilterGroup = filterGroupOf(layer);
}

void WorldImpl::syncPoses() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        fileLayer(*b.body, b.filedLayer, b.rb->gameObject().layer());
        const Transform& t = b.rb->transform();
        bool moved = false;
        btTransform pose = b.body->getWorldTransform();
        bool placed = false;
        if (t.changeCount() != b.seen) {
            const btTransform was = pose;
            pose = toBt(t.position(), t.rotation());
            b.seen = t.changeCount();
            placed = (pose.getOrigin() - was.getOrigin()).length2() > 1e-12f;
            b.body->setWorldTransform(pose);
            // Kinematic bodies keep their previous pose as the interpolation
            // pose, from which Bullet derives the velocity they push with.
            if (!b.rb->isKinematic()) {
                b.body->setInterpolationWorldTransform(pose);
                b.body->activate(true);
                // A body that code places step after step (a soldier walked
                // by its navigation agent) is being carried, not thrown: it
                // keeps no velocity from one carried step to the next, or
                // gravity would build up under it without end. Placed once
                // (a projectile moved to its hit point), it flies on.
                if (placed && b.driven) {
                    b.body->setLinearVelocity(btVector3(0, 0, 0));
                    b.body->setAngularVelocity(btVector3(0, 0, 0));
                }
            }
            moved = true;
        }
        b.driven = placed;
        // A part moved on the body reshapes it; the body moving carries its
        // parts along without that.
        bool reshaped = false;
        for (std::size_t i = 0; i < b.children.size(); ++i) {
            ChildShape& ch = b.children[i];
            if (!ch.collider) continue;
            const std::uint64_t below = ch.collider->transform().changeCountBelow(t);
            if (below == ch.seen) continue;
            b.compound->updateChildTransform(static_cast<int>(i), pose.inverse() * colliderWorldPose(*ch.collider), false);
            ch.seen = below;
            reshaped = true;
        }
        if (reshaped) b.compound->recalculateLocalAabb();
        if (moved || reshaped) world->updateSingleAabb(b.body.get());
    }
    for (Standalone* s : standalones) {
        fileLayer(*s->object, s->filedLayer, layerOf(s->phys.collider));
        if (s->phys.collider->transform().changeCount() != s->seen) poseStandalone(*s);
    }
}

void WorldImpl::writeBack() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld || b.rb->isKinematic() || !b.body->isActive()) continue;
        Transform& t = b.rb->transform();
        const btTransform& pose = b.body->getWorldTransform();
        t.setPositionAndRotation(toVec(pose.getOrigin()), toQuat(pose.getRotation()));
        b.seen = t.changeCount();
    }
}

} // namespace fl::physics_detail
