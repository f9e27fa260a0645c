#include "platform/physics/CharacterController.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace fl {

using namespace physics_detail;

namespace {

// What the capsule's sweep may stop at: solid colliders on layers that
// collide with the capsule's own, never itself, triggers or hollow bodies.
struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    const PhysicsSettings* settings;
    int layer;
    CapsuleSweep(const btVector3& from, const btVector3& to, const btCollisionObject* s, const PhysicsSettings* ps, int l)
        : ClosestConvexResultCallback(from, to), self(s), settings(ps), layer(l) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self) return false;
        const auto* po = static_cast<const PhysObject*>(obj->getUserPointer());
        if (!po || po->trigger) return false;
        if (po->kind == ObjectKind::Body && !po->owner->hasSolid) return false;
        return settings->layersCollide(layer, po->layer());
    }
    // A surface the capsule touches but moves along or away from does not
    // stop it. Resting within its skin of a floor (placed on it, or landed
    // on it with a slanting fall), the sweep along the floor reports the
    // floor at no distance, and taken up that would hold the capsule still.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const btVector3 motion = m_convexToWorld - m_convexFromWorld;
        if (n.dot(motion) > -1e-3f * motion.length()) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// One pass handles one surface; motion left after the last pass is dropped.
constexpr int kSlideIterations = 4;

} // namespace

void CharacterController::setRadius(float radius) {
    radius = std::fabs(radius);
    if (radius_ == radius) return;
    radius_ = radius;
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    height = std::fabs(height);
    if (height_ == height) return;
    height_ = height;
    shapeChanged();
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = std::max(height_, 2.0f * radius_);
    s.axis = 1;
    return s;
}

std::uint32_t CharacterController::move(const Vec3& motion) {
    flags_ = CollisionNone;
    Transform& t = transform();
    const Vec3 start = t.position();
    PhysicsWorld* w = PhysicsWorld::current();
    // Must come before slot() is read, as it brings pending collider changes into the Bullet
    // world.
    if (w) w->impl().ensureBuilt();
    ColliderSlot* slot = this->slot();
    if (!w || !slot || !slot->standalone) {
        // Not in a physics world (disabled, or none installed): move freely.
        t.setPosition(start + motion);
        grounded_ = false;
        return flags_;
    }
    WorldImpl& impl = w->impl();
    Standalone& s = *slot->standalone;
    const auto* shape = static_cast<const btConvexShape*>(s.shape.get());
    // The sweep works on the capsule's centre; this offset from the object's origin is taken off
    // again at the end.
    const Vec3 offset = t.transformPoint(center()) - start;
    const btQuaternion rot = toBt(t.rotation());
    // Compared with the normal's y: a limit of 45 degrees gives 0.707, so a normal with y 0.8,
    // about 37 degrees, is ground.
    const float cosSlope = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * math::kDeg2Rad);
    const float skin = std::max(skinWidth, 0.001f);

    Vec3 c = start + offset;
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float dist = glm::length(remaining);
        if (dist < 1e-6f) break;
        const Vec3 dir = remaining / dist;
        const btVector3 from = toBt(c), to = toBt(c + remaining);
        CapsuleSweep cb(from, to, s.object.get(), &impl.settings, gameObject().layer());
        impl.world->convexSweepTest(shape, btTransform(rot, from), btTransform(rot, to), cb);
        if (!cb.hasHit()) {
            c += remaining;
            break;
        }
        // Stop a skin short of what was hit, then slide the rest along it.
        const float travel = std::max(0.0f, static_cast<float>(cb.m_closestHitFraction) * dist - skin);
        // With dist 1, a hit at 0.3 and a skin of 0.05, travel is 0.25 and 0.75 is left to slide.
        c += dir * travel;
        Vec3 n = toVec(cb.m_hitNormalWorld);
        const float nl = glm::length(n);
        // A zero normal is taken as a head-on hit, which leaves nothing to slide.
        n = nl > 0 ? n / nl : -dir;
        if (n.y >= cosSlope) flags_ |= CollisionBelow;
        else if (n.y <= -0.5f) flags_ |= CollisionAbove;
        else flags_ |= CollisionSides;
        Vec3 rest = dir * (dist - travel);
        rest -= n * glm::dot(rest, n);
        remaining = rest;
    }
    t.setPosition(c - offset);
    impl.poseStandalone(s);
    grounded_ = (flags_ & CollisionBelow) != 0;
    const float dt = Time::deltaTime();
    // Taken from the distance covered, so blocked motion doesn't count.
    velocity_ = dt > 0 ? (t.position() - start) / dt : Vec3(0);
    return flags_;
}

bool CharacterController::simpleMove(const Vec3& speed) {
    const float dt = Time::deltaTime();
    const Vec3 g = Physics::gravity();
    fallSpeed_ = grounded_ ? 0.0f : fallSpeed_ + g.y * dt;
    // speed.y is ignored. On the ground fallSpeed_ stays 0 and the drop is one frame's gravity: at
    // -9.81 and 0.02 s, -0.196 m/s or about 4 mm. In the air fallSpeed_ grows from frame to frame.
    move(Vec3(speed.x, 0.0f, speed.z) * dt + Vec3(0.0f, (fallSpeed_ + (grounded_ ? g.y * dt : 0.0f)) * dt, 0.0f));
    return grounded_;
}

} // namespace fl
