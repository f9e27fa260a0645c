#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HeightGrid.h"
#include "platform/physics/HingeJoint.h"
#include "platform/reflect/Registry.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace fl {
namespace physics_detail {

namespace {

// Longest ray Bullet is asked for when a query has no limit, metres.
constexpr float kLongestRay = 100000.0f;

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

// The world whose step is running, for the near callback.
WorldImpl* steppingWorld = nullptr;

// Whether a sphere and a box or another sphere overlap (touching counts),
// or nothing when the shapes are not of those kinds.
std::optional<bool> plainOverlap(const btCollisionShape& sa, const btTransform& pa, const btCollisionShape& sb,
                                 const btTransform& pb) {
    const int ta = sa.getShapeType(), tb = sb.getShapeType();
    if (ta != SPHERE_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE) return plainOverlap(sb, pb, sa, pa);
    if (ta != SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
    const btScalar r = static_cast<const btSphereShape&>(sa).getRadius();
    const btVector3 centre = pa.getOrigin();
    if (tb == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar reach = r + static_cast<const btSphereShape&>(sb).getRadius();
        return (centre - pb.getOrigin()).length2() <= reach * reach;
    }
    if (tb != BOX_SHAPE_PROXYTYPE) return std::nullopt;
    const btVector3 local = pb.invXform(centre);
    const btVector3 half = static_cast<const btBoxShape&>(sb).getHalfExtentsWithMargin();
    btVector3 nearest = local;
    nearest.setMax(-half);
    nearest.setMin(half);
    return (local - nearest).length2() <= r * r;
}

// The colliders a trigger volume of one collider (`volume`) meets in
// `other`, a collider or a body's compound of them; nothing when some
// shape is not a sphere or a box.
bool plainTriggerContacts(const btCollisionObject& volume, const PhysObject& v, const btCollisionObject& other,
                          const PhysObject& o, std::vector<TriggerPair>& out) {
    const btCollisionShape& shape = *volume.getCollisionShape();
    const btTransform& pose = volume.getWorldTransform();
    auto meet = [&](Collider* a, Collider* b) {
        if (!a || !b) return;
        if (a->instanceId() > b->instanceId()) std::swap(a, b);
        out.push_back(TriggerPair{a->instanceId(), b->instanceId(), Ref<Collider>(a), Ref<Collider>(b)});
    };
    const btCollisionShape& otherShape = *other.getCollisionShape();
    if (otherShape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        const std::optional<bool> overlap = plainOverlap(shape, pose, otherShape, other.getWorldTransform());
        if (!overlap) return false;
        if (*overlap) meet(v.collider, o.colliderAt(-1));
        return true;
    }
    const auto& compound = static_cast<const btCompoundShape&>(otherShape);
    const std::size_t before = out.size();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btTransform childPose = other.getWorldTransform() * compound.getChildTransform(i);
        const std::optional<bool> overlap = plainOverlap(shape, pose, *compound.getChildShape(i), childPose);
        if (!overlap) {
            out.resize(before);
            return false;
        }
        if (*overlap) meet(v.collider, o.colliderAt(i));
    }
    return true;
}

// A trigger volume needs no contact points, only whether it meets the
// other collider. Each soldier's detection sphere lies over the walls,
// crates, sandbags and fellows round him, and finding contact points
// between a sphere and a box by the general convex method every step cost
// most of a battle's physics; a sphere against a box or sphere, alone or
// as the parts of a body, is answered exactly here instead. Other shapes
// (the character capsule, a trigger box against a box) take the usual way.
void triggerAwareNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const auto* a = static_cast<const PhysObject*>(oa->getUserPointer());
    const auto* b = static_cast<const PhysObject*>(ob->getUserPointer());
    // A volume of one collider of its own, and something that is no trigger
    // volume of the same kind.
    const auto volume = [](const PhysObject* p) { return p && p->trigger && p->collider && p->kind == ObjectKind::Trigger; };
    const auto other = [](const PhysObject* p) { return p && (p->kind == ObjectKind::Static || p->kind == ObjectKind::Trigger || p->kind == ObjectKind::Body); };
    if (steppingWorld && a && b && (volume(a) || volume(b)) && other(a) && other(b)) {
        if (!dispatcher.needsCollision(oa, ob)) return;
        const bool aIsVolume = volume(a);
        if (plainTriggerContacts(aIsVolume ? *oa : *ob, aIsVolume ? *a : *b, aIsVolume ? *ob : *oa, aIsVolume ? *b : *a,
                                 steppingWorld->plainTriggerContacts))
            return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

int layerOf(const Collider* c) { return c ? c->gameObject().layer() : 0; }

// A proxy's collision filter group is its layer's bit (none for a layer out
// of range, which meets nothing); masks stay open, the pair filter reads the
// world's matrix, which the game may change as it plays.
int filterGroupOf(int layer) { return static_cast<int>(layerBit(layer)); }

Vec3 worldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    if (normalInWorldSpace) return toVec(r.m_hitNormalLocal);
    return toVec(r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
}

Collider* colliderOfResult(const btCollisionWorld::LocalRayResult& r) {
    const auto* po = static_cast<const PhysObject*>(r.m_collisionObject->getUserPointer());
    if (!po) return nullptr;
    return po->colliderAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
}

// Object-level filter shared by both ray callbacks; compound children are
// filtered one by one in addSingleResult.
bool rayWants(const btBroadphaseProxy* proxy, LayerMask mask, bool hitTriggers) {
    const auto* po = static_cast<const PhysObject*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (!po) return false;
    if (po->trigger && !hitTriggers) return false;
    if (po->kind != ObjectKind::Body && !(layerBit(po->layer()) & mask)) return false;
    return true;
}

struct NearestRay : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool hitTriggers;
    Collider* collider = nullptr;
    Vec3 normal{0, 0, 0};
    NearestRay(LayerMask m, bool t) : mask(m), hitTriggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rayWants(proxy, mask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = colliderOfResult(r);
        if (!c || !(layerBit(layerOf(c)) & mask)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = worldNormal(r, normalInWorldSpace);
        return r.m_hitFraction;
    }
};

struct AllRay : btCollisionWorld::RayResultCallback {
    struct Hit {
        Collider* collider;
        float fraction;
        Vec3 normal;
    };
    LayerMask mask;
    bool hitTriggers;
    std::vector<Hit> hits;
    AllRay(LayerMask m, bool t) : mask(m), hitTriggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rayWants(proxy, mask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = colliderOfResult(r);
        if (c && (layerBit(layerOf(c)) & mask)) {
            hits.push_back({c, static_cast<float>(r.m_hitFraction), worldNormal(r, normalInWorldSpace)});
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction; // keep the whole ray
    }
};

void fillHit(RaycastHit& hit, Collider* c, const Vec3& origin, const Vec3& dir, float length, float fraction,
             const Vec3& normal) {
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &c->transform();
    hit.distance = fraction * length;
    hit.point = origin + dir * hit.distance;
    const float n = glm::length(normal);
    hit.normal = n > 0 ? normal / n : normal;
}

// Sends a trigger hook to the live behaviours of `object` that take it.
void sendTrigger(GameObject& object, Collider& other, bool enter) {
    const Hook hook = enter ? Hook::OnTriggerEnter : Hook::OnTriggerExit;
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(object.components()[i].get());
        if (!b || !b->isActiveAndEnabled() || !b->overrides(hook)) continue;
        Ref<Collider> keep(&other);
        World::guarded(*b, enter ? "onTriggerEnter" : "onTriggerExit", [b, &keep, enter] {
            if (Collider* o = keep.get()) enter ? b->onTriggerEnter(*o) : b->onTriggerExit(*o);
        });
    }
}

} // namespace

Collider* PhysObject::colliderAt(int child) const {
    if (kind != ObjectKind::Body) return collider;
    const auto& ch = owner->children;
    if (child >= 0 && static_cast<std::size_t>(child) < ch.size()) return ch[static_cast<std::size_t>(child)].collider;
    if (child < 0 && ch.size() == 1) return ch[0].collider;
    return nullptr;
}

int PhysObject::layer() const {
    if (kind == ObjectKind::Body) return owner->rb->gameObject().layer();
    return layerOf(collider);
}

btTransform colliderWorldPose(const Collider& c) {
    const Transform& t = c.transform();
    return toBt(t.transformPoint(c.center()), t.rotation());
}

void BodyRecord::applyDamping(float dt) {
    // Drag as level designers know it: a fraction drag × dt of the speed is
    // lost each step. Bullet damps by (1 - d)^dt, so d follows the step length.
    auto damping = [dt](float drag) {
        const float keep = std::max(0.0f, 1.0f - std::max(0.0f, drag) * dt);
        return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
    };
    body->setDamping(damping(rb->drag()), damping(rb->angularDrag()));
    dampingStep = dt;
}

void BodyRecord::applySettings(const btVector3& gravity, float dt) {
    // Called while the body is out of the Bullet world: Bullet sorts bodies
    // into static and moving ones as they are added.
    const Rigidbody& r = *rb;
    if (r.isKinematic()) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        const btScalar m = std::max(r.mass(), 1e-4f);
        btVector3 inertia(0, 0, 0);
        compound->calculateLocalInertia(m, inertia);
        body->setMassProps(m, inertia);
    }
    // setMassProps(0) marks a body static; a kinematic body is not.
    int flags = body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                  btCollisionObject::CF_STATIC_OBJECT);
    if (r.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!hasSolid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    if (r.isKinematic()) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->updateInertiaTensor();
    body->setAngularFactor(r.freezeRotation() ? 0.0f : 1.0f);
    body->setFlags(r.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(r.useGravity() ? gravity : btVector3(0, 0, 0));
    applyDamping(dt);
}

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

WorldImpl::~WorldImpl() {
    for (auto& j : joints) destroyJointConstraint(*j);
    for (auto& s : slots) unplaceCollider(*s);
    for (auto& b : bodies) removeBodyFromWorld(*b);
}

namespace {
// Bullet reads the heights where they lie: the shape keeps the grid alive.
struct GridShape : btHeightfieldTerrainShape {
    std::shared_ptr<const HeightGrid> grid;
    explicit GridShape(std::shared_ptr<const HeightGrid> g)
        : btHeightfieldTerrainShape(g->columns, g->rows, g->heights.data(), 1.0f, g->minHeight, g->maxHeight, 1,
                                    PHY_FLOAT, false),
          grid(std::move(g)) {}
};
} // namespace

std::unique_ptr<btCollisionShape> WorldImpl::makeShape(const Collider& c) const {
    const ColliderShape s = c.shape();
    const Vec3 scale = glm::abs(c.transform().lossyScale());
    constexpr float kThinnest = 0.001f; // metres: Bullet needs volume
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        const Vec3 half = glm::max(s.size * scale * 0.5f, Vec3(kThinnest));
        return std::make_unique<btBoxShape>(toBt(half));
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(s.radius * std::max({scale.x, scale.y, scale.z}), kThinnest));
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(s.axis, 0, 2);
        const float along = scale[axis];
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float r = std::max(s.radius * across, kThinnest);
        const float cylinder = std::max(s.height * along - 2.0f * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShape::Kind::Heightfield: {
        if (!s.grid || !s.grid->valid()) break;
        auto shape = std::make_unique<GridShape>(s.grid);
        shape->setLocalScaling(btVector3(s.grid->spacing * std::max(scale.x, kThinnest), std::max(scale.y, kThinnest),
                                         s.grid->spacing * std::max(scale.z, kThinnest)));
        return shape;
    }
    }
    return std::make_unique<btSphereShape>(kThinnest);
}

BodyRecord* WorldImpl::ownerOf(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled() && rb->body_) return rb->body_;
    }
    return nullptr;
}

void WorldImpl::poseStandalone(Standalone& s) {
    const btTransform pose = colliderWorldPose(*s.phys.collider);
    s.object->setWorldTransform(pose);
    if (s.phys.kind == ObjectKind::Static) s.object->setInterpolationWorldTransform(pose);
    s.seen = s.phys.collider->transform().changeCount();
    world->updateSingleAabb(s.object.get());
}

void WorldImpl::placeCollider(ColliderSlot& slot) {
    Collider& c = *slot.collider;
    const bool character = dynamic_cast<CharacterController*>(&c) != nullptr;
    BodyRecord* owner = character ? nullptr : ownerOf(c);
    slot.placed = true;
    slot.placedOwner = owner;
    slot.placedTrigger = c.isTrigger();
    slot.dirty = false;
    if (owner && !c.isTrigger()) {
        owner->children.push_back(ChildShape{&c, nullptr, ~0ull});
        slot.body = owner;
        slot.child = static_cast<int>(owner->children.size()) - 1;
        owner->dirty = true;
        return;
    }
    auto s = std::make_unique<Standalone>();
    s->phys.collider = &c;
    s->phys.owner = owner;
    s->phys.trigger = c.isTrigger();
    s->phys.kind = character ? ObjectKind::Character : (c.isTrigger() ? ObjectKind::Trigger : ObjectKind::Static);
    s->shape = makeShape(c);
    s->object = std::make_unique<btCollisionObject>();
    s->object->setCollisionShape(s->shape.get());
    s->object->setUserPointer(&s->phys);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (s->phys.kind != ObjectKind::Static) {
        // Triggers and the capsule follow their transforms and stay awake so
        // that contacts with resting bodies keep being reported.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        if (s->phys.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        s->object->setActivationState(DISABLE_DEACTIVATION);
    }
    s->object->setCollisionFlags(flags);
    const btTransform pose = colliderWorldPose(c);
    s->object->setWorldTransform(pose);
    s->object->setInterpolationWorldTransform(pose);
    s->seen = c.transform().changeCount();
    s->filedLayer = layerOf(&c);
    world->addCollisionObject(s->object.get(), filterGroupOf(s->filedLayer), btBroadphaseProxy::AllFilter);
    standalones.push_back(s.get());
    slot.standalone = std::move(s);
}

void WorldImpl::unplaceCollider(ColliderSlot& slot) {
    if (slot.standalone) {
        world->removeCollisionObject(slot.standalone->object.get());
        std::erase(standalones, slot.standalone.get());
        slot.standalone.reset();
    }
    if (slot.body && slot.child >= 0 && static_cast<std::size_t>(slot.child) < slot.body->children.size()) {
        slot.body->children[static_cast<std::size_t>(slot.child)].collider = nullptr;
        slot.body->dirty = true;
    }
    slot.body = nullptr;
    slot.child = -1;
    slot.placed = false;
    slot.placedOwner = nullptr;
}

void WorldImpl::removeBodyFromWorld(BodyRecord& b) {
    if (b.inWorld) world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void WorldImpl::rebuildCompound(BodyRecord& b) {
    removeBodyFromWorld(b);
    std::erase_if(b.children, [](const ChildShape& ch) { return ch.collider == nullptr; });
    const Transform& t = b.rb->transform();
    const btTransform bodyPose = toBt(t.position(), t.rotation());
    const btTransform toBody = bodyPose.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()) + 1);
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ChildShape& ch = b.children[i];
        ch.collider->slot_->child = static_cast<int>(i);
        ch.shape = makeShape(*ch.collider);
        compound->addChildShape(toBody * colliderWorldPose(*ch.collider), ch.shape.get());
        ch.seen = ch.collider->transform().changeCountBelow(t);
    }
    b.hasSolid = !b.children.empty();
    if (!b.hasSolid) {
        // A body made only of triggers (a projectile): a small hollow sphere
        // gives Bullet something to integrate; it collides with nothing.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    }
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    b.body->setWorldTransform(bodyPose);
    b.body->setInterpolationWorldTransform(bodyPose);
    b.seen = t.changeCount();
    b.applySettings(world->getGravity(), lastStep);
    b.filedLayer = b.rb->gameObject().layer();
    world->addRigidBody(b.body.get(), filterGroupOf(b.filedLayer), btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    b.dirty = false;
}

void WorldImpl::destroyJointConstraint(JointRecord& j) {
    if (j.constraint) world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
}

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
        j.constraint = std::make_unique<btFixedConstraint>(a, b, btTransform::getIdentity(), wb.inverse() * wa);
    } else {
        const auto& hinge = static_cast<const HingeJoint&>(joint);
        const btVector3 pivotA = toBt(hinge.anchor * joint.transform().lossyScale());
        const float axisLength = glm::length(hinge.axis);
        const btVector3 axisA = axisLength > 0 ? toBt(hinge.axis / axisLength) : btVector3(1, 0, 0);
        if (other) {
            const btVector3 pivotB = wb.inverse() * (wa * pivotA);
            const btVector3 axisB = wb.getBasis().transpose() * (wa.getBasis() * axisA);
            j.constraint = std::make_unique<btHingeConstraint>(a, b, pivotA, pivotB, axisA, axisB);
        } else {
            j.constraint = std::make_unique<btHingeConstraint>(a, pivotA, axisA);
        }
    }
    j.constraint->setJointFeedback(&j.feedback);
    j.constraint->enableFeedback(true);
    world->addConstraint(j.constraint.get(), true);
    j.a = own->body_;
    j.b = other;
}

void WorldImpl::ensureBuilt() {
    if (structureDirty) {
        rebuildStructure();
    } else {
        for (BodyRecord* b : changedBodies)
            if (b->dirty) rebuildCompound(*b);
    }
    changedBodies.clear();
}

void WorldImpl::rebuildStructure() {
    structureDirty = false;
    for (auto& slotPtr : slots) {
        ColliderSlot& slot = *slotPtr;
        Collider& c = *slot.collider;
        const bool character = dynamic_cast<CharacterController*>(&c) != nullptr;
        BodyRecord* owner = character ? nullptr : ownerOf(c);
        if (slot.placed && !slot.dirty && slot.placedOwner == owner && slot.placedTrigger == c.isTrigger()) continue;
        unplaceCollider(slot);
        placeCollider(slot);
    }
    for (auto& b : bodies)
        if (b->dirty) rebuildCompound(*b);
    for (auto& j : joints)
        if (!j->constraint && !j->broken) createJoint(*j);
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

void WorldImpl::step(float dt) {
    if (dt != lastStep) {
        lastStep = dt;
        for (auto& b : bodies)
            if (b->inWorld) b->applyDamping(dt);
    }
    plainTriggerContacts.clear();
    steppingWorld = this;
    world->stepSimulation(dt, 0, dt);
    steppingWorld = nullptr;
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

void WorldImpl::findTriggerContacts() {
    std::vector<TriggerPair> now = std::move(plainTriggerContacts);
    plainTriggerContacts.clear();
    const int manifolds = dispatcher->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* pm = dispatcher->getManifoldByIndexInternal(m);
        const auto* a = static_cast<const PhysObject*>(pm->getBody0()->getUserPointer());
        const auto* b = static_cast<const PhysObject*>(pm->getBody1()->getUserPointer());
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        for (int p = 0; p < pm->getNumContacts(); ++p) {
            const btManifoldPoint& pt = pm->getContactPoint(p);
            if (pt.getDistance() > 0) continue;
            Collider* ca = a->colliderAt(pt.m_index0);
            Collider* cb = b->colliderAt(pt.m_index1);
            if (!ca || !cb) continue;
            if (ca->instanceId() > cb->instanceId()) std::swap(ca, cb);
            now.push_back(TriggerPair{ca->instanceId(), cb->instanceId(), Ref<Collider>(ca), Ref<Collider>(cb)});
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    // Exits first, so that an object moving from one volume to the next
    // leaves the first before it enters the second.
    std::vector<TriggerPair> gone, fresh;
    std::set_difference(pairs.begin(), pairs.end(), now.begin(), now.end(), std::back_inserter(gone));
    std::set_difference(now.begin(), now.end(), pairs.begin(), pairs.end(), std::back_inserter(fresh));
    for (auto& p : gone) events.push_back(Event{Event::Exit, p.a, p.b, {}, 0});
    for (auto& p : fresh) events.push_back(Event{Event::Enter, p.a, p.b, {}, 0});
    pairs = std::move(now);
}

void WorldImpl::checkJoints() {
    for (auto& jp : joints) {
        JointRecord& j = *jp;
        if (!j.constraint) continue;
        const Joint& joint = *j.joint;
        if (joint.breakForce <= 0 && joint.breakTorque <= 0) continue;
        const float force = j.feedback.m_appliedForceBodyA.length();
        const float torque = j.feedback.m_appliedTorqueBodyA.length();
        if ((joint.breakForce > 0 && force > joint.breakForce) || (joint.breakTorque > 0 && torque > joint.breakTorque)) {
            destroyJointConstraint(j);
            j.broken = true;
            events.push_back(Event{Event::JointBreak, {}, {}, Ref<Joint>(j.joint), force});
        }
    }
}

namespace {
// With a trace open, each callback is also written down (kind "physics"),
// so that scenario runs show what touched what.
void traceEvent(const char* event, const Json& fields) {
    if (!Engine::has() || !Engine::current().trace().isOpen()) return;
    Json record = fields;
    record["event"] = event;
    Trace::write("physics", std::move(record));
}
} // namespace

void WorldImpl::dispatchEvents() {
    auto due = std::move(events);
    events.clear();
    for (auto& e : due) {
        if (e.kind == Event::JointBreak) {
            Joint* joint = e.joint.get();
            if (!joint) continue;
            traceEvent("jointBreak", Json{{"object", joint->gameObject().path()}, {"force", floatJson(e.force)}});
            GameObject& o = joint->gameObject();
            for (std::size_t i = 0; i < o.components().size(); ++i) {
                auto* b = dynamic_cast<Behaviour*>(o.components()[i].get());
                if (!b || !b->isActiveAndEnabled() || !b->overrides(Hook::OnJointBreak)) continue;
                const float force = e.force;
                World::guarded(*b, "onJointBreak", [b, force] { b->onJointBreak(force); });
            }
            if (Joint* still = e.joint.get()) still->gameObject().world().destroy(*still);
            continue;
        }
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        const bool enter = e.kind == Event::Enter;
        traceEvent(enter ? "triggerEnter" : "triggerExit",
                   Json{{"a", a->gameObject().path()}, {"b", b->gameObject().path()}});
        Ref<Collider> keepB(b);
        sendTrigger(a->gameObject(), *b, enter);
        a = e.a.get();
        b = keepB.get();
        if (a && b) sendTrigger(b->gameObject(), *a, enter);
    }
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
    for (auto& b : impl_->bodies)
        if (b->inWorld && b->rb->useGravity()) {
            b->body->setGravity(toBt(g));
            b->body->activate(true);
        }
}

void PhysicsWorld::fixedStep(float dt) {
    if (!(dt > 0)) return;
    WorldImpl& w = *impl_;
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

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           LayerMask mask, QueryTriggers triggers) {
    WorldImpl& w = *impl_;
    w.ensureBuilt();
    const float len = glm::length(direction);
    if (!(len > 0) || !std::isfinite(len)) return false;
    const float reach = std::min(maxDistance, kLongestRay);
    if (!(reach > 0)) return false;
    const Vec3 dir = direction / len;
    const bool hitTriggers = triggers == QueryTriggers::UseGlobal ? w.settings.queriesHitTriggers
                                                                  : triggers == QueryTriggers::Collide;
    NearestRay cb(mask, hitTriggers);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
    w.world->rayTest(from, to, cb);
    if (!cb.collider) return false;
    if (hit) fillHit(*hit, cb.collider, origin, dir, reach, static_cast<float>(cb.m_closestHitFraction), cb.normal);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
    WorldImpl& w = *impl_;
    std::vector<RaycastHit> out;
    w.ensureBuilt();
    const float len = glm::length(direction);
    if (!(len > 0) || !std::isfinite(len)) return out;
    const float reach = std::min(maxDistance, kLongestRay);
    if (!(reach > 0)) return out;
    const Vec3 dir = direction / len;
    const bool hitTriggers = triggers == QueryTriggers::UseGlobal ? w.settings.queriesHitTriggers
                                                                  : triggers == QueryTriggers::Collide;
    AllRay cb(mask, hitTriggers);
    w.world->rayTest(toBt(origin), toBt(origin + dir * reach), cb);
    out.resize(cb.hits.size());
    for (std::size_t i = 0; i < cb.hits.size(); ++i)
        fillHit(out[i], cb.hits[i].collider, origin, dir, reach, cb.hits[i].fraction, cb.hits[i].normal);
    return out;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    c.slot_ = slot.get();
    impl_->slots.push_back(std::move(slot));
    impl_->structureDirty = true;
}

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
    rb.velocity_ = toVec(b->body->getLinearVelocity());
    rb.angularVelocity_ = toVec(b->body->getAngularVelocity());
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
    impl_->destroyJointConstraint(*r);
    std::erase_if(impl_->joints, [r](const auto& p) { return p.get() == r; });
    j.record_ = nullptr;
}

} // namespace fl
