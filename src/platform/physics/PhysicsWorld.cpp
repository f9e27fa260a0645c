// The physics world's life: Bullet's pieces made and torn down, the step
// in order, and the components registering as they come and go.
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <bit>

namespace fl {
namespace physics_detail {

namespace {

// Which pairs of Bullet objects are looked at by the narrow phase.
struct PairFilter : btOverlapFilterCallback {
    const WorldImpl* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // The layers first, as each proxy is filed under one (fileLayer): a
        // crowd's bounds overlap one another's by the hundred, and most of
        // those pairs are of layers that never meet, answered here without
        // following a pointer.
        const auto ga = static_cast<std::uint32_t>(p0->m_collisionFilterGroup);
        const auto gb = static_cast<std::uint32_t>(p1->m_collisionFilterGroup);
        if (!ga || !gb || !(world->settings.collides[static_cast<std::size_t>(std::countr_zero(ga))] & gb)) return false;
        const auto* a = static_cast<const PhysObject*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
        const auto* b = static_cast<const PhysObject*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
        if (!a || !b) return false;
        if (a->owner && a->owner == b->owner) return false; // parts of one body
        if (a->trigger || b->trigger) {
            // A trigger reports contacts when one side moves as a body: a
            // rigid body's collider or the character capsule.
            auto moves = [](const PhysObject* p) { return p->owner != nullptr || p->kind == ObjectKind::Character; };
            return moves(a) || moves(b);
        }
        auto hollow = [](const PhysObject* p) { return p->kind == ObjectKind::Body && !p->owner->hasSolid; };
        if (hollow(a) || hollow(b)) return false;
        auto dynamic = [](const PhysObject* p) { return p->kind == ObjectKind::Body && !p->owner->rb->isKinematic(); };
        return dynamic(a) || dynamic(b);
    }
};

} // namespace

WorldImpl::WorldImpl() {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    dispatcher->setNearCallback(&triggerAwareNearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    // A moved body whose box leaves its leaf is taken out of the tree, put
    // back from the root and then looked up against the whole tree, and a
    // running soldier leaves a tight leaf every step: in a crowd that cost
    // grew faster than the crowd. Stretching a leaf half the body's size
    // ahead of the way it moves lets it run several steps in it. Contacts
    // are unchanged; the tree only keeps a pair a little longer.
    broadphase->m_prediction = 1.0f;
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    auto f = std::make_unique<PairFilter>();
    f->world = this;
    filter = std::move(f);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Bullet would refresh the bounding box of every object each step, the
    // hundreds of walls, props and ground pieces of a mission among them;
    // only awake objects need it, since a collider or body moved from
    // outside has its box refreshed where it is moved (poseStandalone,
    // syncPoses).
    world->setForceUpdateAllAabbs(false);
    world->setGravity(toBt(settings.gravity));
}

// Constraints go first because they point at bodies, and slots before bodies because unplacing a
// collider writes to its body's child list.
WorldImpl::~WorldImpl() {
    for (auto& j : joints) destroyJointConstraint(*j);
    for (auto& s : slots) unplaceCollider(*s);
    for (auto& b : bodies) removeBodyFromWorld(*b);
}

} // namespace physics_detail

using namespace physics_detail;

PhysicsWorld::PhysicsWorld(PhysicsSettings settings) : impl_(std::make_unique<WorldImpl>()) {
    impl_->settings = std::move(settings);
    impl_->world->setGravity(toBt(impl_->settings.gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach back into it.
    for (auto& s : impl_->slots) s->collider->slot_ = nullptr;
    for (auto& b : impl_->bodies) b->rb->body_ = nullptr;
    for (auto& j : impl_->joints) j->joint->record_ = nullptr;
    impl_.reset();
}

PhysicsWorld* PhysicsWorld::current() { return Engine::currentSubsystem<PhysicsWorld>(); }

PhysicsSettings& PhysicsWorld::settings() { return impl_->settings; }

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->settings.gravity = g;
    impl_->world->setGravity(toBt(g));
    // Bullet's own setGravity passes over sleeping bodies, so each body that uses gravity is set
    // and woken here; bodies outside the world receive it when they are built.
    for (auto& b : impl_->bodies)
        if (b->inWorld && b->rb->useGravity()) {
            b->body->setGravity(toBt(g));
            b->body->activate(true);
        }
}

void PhysicsWorld::fixedStep(float dt) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    WorldImpl& w = *impl_;
    // Building comes first, since syncPoses works on bodies in the world. Results are written back
    // before contacts are judged, and joint breaks are queued ahead of trigger events. The hooks
    // wait for afterFixedStep, so they do not run in the middle of a step.
    w.ensureBuilt();
    w.syncPoses();
    w.step(dt);
    w.writeBack();
    w.checkJoints();
    w.findTriggerContacts();
}

void PhysicsWorld::afterFixedStep() { impl_->dispatchEvents(); }

void PhysicsWorld::syncTransforms() {
    impl_->ensureBuilt();
    impl_->syncPoses();
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    c.slot_ = slot.get();
    impl_->slots.push_back(std::move(slot));
    impl_->structureDirty = true;
}

// Cuts the link to the collider at once, as it may be in its destructor, and leaves rebuilding the
// body to the next ensureBuilt.
void PhysicsWorld::removeCollider(Collider& c) {
    if (!c.slot_) return;
    auto& slots = impl_->slots;
    auto it = std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s.get() == c.slot_; });
    if (it != slots.end()) {
        impl_->unplaceCollider(**it);
        slots.erase(it);
    }
    c.slot_ = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::colliderChanged(Collider& c) {
    if (!c.slot_) return;
    c.slot_->dirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.body_) return;
    WorldImpl& w = *impl_;
    auto b = std::make_unique<BodyRecord>();
    b->rb = &rb;
    b->phys.kind = ObjectKind::Body;
    b->phys.owner = b.get();
    b->placeholder = std::make_unique<btSphereShape>(0.05f);
    b->compound = std::make_unique<btCompoundShape>(true, 1);
    b->compound->addChildShape(btTransform::getIdentity(), b->placeholder.get());
    const Transform& t = rb.transform();
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass(), 1e-4f), nullptr, b->compound.get());
    info.m_startWorldTransform = toBt(t.position(), t.rotation());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(&b->phys);
    b->body->setLinearVelocity(toBt(rb.velocity_));
    b->body->setAngularVelocity(toBt(rb.angularVelocity_));
    // Forces given while there was no record are handed over once and then cleared; a kinematic
    // body drops them.
    if (!rb.isKinematic()) {
        b->body->applyCentralForce(toBt(rb.pendingForce_));
        b->body->applyTorque(toBt(rb.pendingTorque_));
    }
    rb.pendingForce_ = rb.pendingTorque_ = Vec3(0);
    rb.body_ = b.get();
    w.bodies.push_back(std::move(b));
    w.structureDirty = true; // colliders below may now belong to it
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyRecord* b = rb.body_;
    if (!b) return;
    WorldImpl& w = *impl_;
    // Saved on the component, so that addBody can give the same motion back when the body is
    // enabled again.
    rb.velocity_ = toVec(b->body->getLinearVelocity());
    rb.angularVelocity_ = toVec(b->body->getAngularVelocity());
    // Everything that points at the record lets go before it is freed: constraints, collider slots
    // and the changedBodies list.
    for (auto& j : w.joints)
        if (j->a == b || j->b == b) w.destroyJointConstraint(*j);
    for (auto& slot : w.slots)
        if (slot->body == b || slot->placedOwner == b) w.unplaceCollider(*slot);
    w.removeBodyFromWorld(*b);
    rb.body_ = nullptr;
    std::erase(w.changedBodies, b);
    std::erase_if(w.bodies, [b](const auto& p) { return p.get() == b; });
    w.structureDirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    if (!rb.body_) return;
    if (!rb.body_->dirty) impl_->changedBodies.push_back(rb.body_);
    rb.body_->dirty = true;
}

void PhysicsWorld::addJoint(Joint& j) {
    if (j.record_) return;
    auto r = std::make_unique<JointRecord>();
    r->joint = &j;
    j.record_ = r.get();
    impl_->joints.push_back(std::move(r));
    impl_->structureDirty = true;
}

void PhysicsWorld::removeJoint(Joint& j) {
    JointRecord* r = j.record_;
    if (!r) return;
    // The constraint writes into the record's feedback, so it goes before the record does. No
    // rebuild is needed, as no shape depends on a joint.
    impl_->destroyJointConstraint(*r);
    std::erase_if(impl_->joints, [r](const auto& p) { return p.get() == r; });
    j.record_ = nullptr;
}

} // namespace fl
