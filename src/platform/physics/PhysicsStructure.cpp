// Rebuilding Bullet's side when colliders, bodies or their settings change:
// each collider placed as an object of its own or as a part of its body's
// compound shape.
#include "platform/core/GameObject.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/HeightGrid.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

namespace fl::physics_detail {

// Turns the child index Bullet reports for a contact or ray hit into a collider. Anything but a
// body has just one collider, so the index is ignored. For a body, a negative index is accepted
// only when there is a single child; with several it would be ambiguous and gives null. So does a
// body holding only its placeholder, whose children list is empty.
Collider* PhysObject::colliderAt(int child) const {
    if (kind != ObjectKind::Body) return collider;
    const auto& ch = owner->children;
    if (child >= 0 && static_cast<std::size_t>(child) < ch.size()) return ch[static_cast<std::size_t>(child)].collider;
    if (child < 0 && ch.size() == 1) return ch[0].collider;
    return nullptr;
}

// Solid parts of a body count as being on the layer of the rigid body's object, whatever layer
// their own objects have.
int PhysObject::layer() const {
    if (kind == ObjectKind::Body) return owner->rb->gameObject().layer();
    return layerOf(collider);
}

// The pose carries no scale: makeShape builds that into the shape's dimensions.
btTransform colliderWorldPose(const Collider& c) {
    const Transform& t = c.transform();
    return toBt(t.transformPoint(c.center()), t.rotation());
}

void BodyRecord::applyDamping(float dt) {
    // Drag as level designers know it: a fraction drag × dt of the speed is
    // lost each step. Bullet damps by (1 - d)^dt, so d follows the step length.
    auto damping = [dt](float drag) {
        // With drag 2 and a 0.02 s step, keep is 0.96 and the damping 1 - 0.96^50, about 0.87;
        // Bullet's (1 - 0.87)^0.02 gives 0.96 back. Drag of 1/dt or more stops the body within one
        // step, and negative drag counts as none.
        const float keep = std::max(0.0f, 1.0f - std::max(0.0f, drag) * dt);
        return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / dt);
    };
    body->setDamping(damping(rb->drag()), damping(rb->angularDrag()));
    dampingStep = dt;
}

// Copies the Rigidbody's settings to Bullet's body. The compound and the world transform must
// already be set, as the inertia is worked out from them.
void BodyRecord::applySettings(const btVector3& gravity, float dt) {
    // Called while the body is out of the Bullet world: Bullet sorts bodies
    // into static and moving ones as they are added.
    const Rigidbody& r = *rb;
    if (r.isKinematic()) {
        body->setMassProps(0, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Bullet takes zero mass to mean immovable, so a dynamic body keeps at least a tiny one.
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
        // A body that was kinematic is still in DISABLE_DEACTIVATION, a state the plain
        // setActivationState does not leave; hence the forced call.
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    // setMassProps changes only the local inertia; the world-space tensor has to be refreshed from
    // it and the body's rotation.
    body->updateInertiaTensor();
    body->setAngularFactor(r.freezeRotation() ? 0.0f : 1.0f);
    // Without this flag, adding the body to the world would give it the world's gravity again,
    // undoing the zero set on the next line.
    body->setFlags(r.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(r.useGravity() ? gravity : btVector3(0, 0, 0));
    applyDamping(dt);
}

namespace {
// Bullet reads the heights where they lie: the shape keeps the grid alive.
struct GridShape : btHeightfieldTerrainShape {
    std::shared_ptr<const HeightGrid> grid;
    // The base class is built before the member, so the grid is read through g before g is moved
    // from. Heights run along Y (axis 1), and Bullet centres the shape between the lowest and
    // highest.
    explicit GridShape(std::shared_ptr<const HeightGrid> g)
        : btHeightfieldTerrainShape(g->columns, g->rows, g->heights.data(), 1.0f, g->minHeight, g->maxHeight, 1,
                                    PHY_FLOAT, false),
          grid(std::move(g)) {}
};
} // namespace

// Builds the shape at its final world size and never returns null. Scale is taken as absolute, so
// a mirrored object still gets positive dimensions.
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
        // The height includes both round ends, while Bullet wants only the straight part: height
        // 1.8 and radius 0.3 at scale 1 leave 1.2. A height below two radii leaves 0, which
        // amounts to a sphere.
        const float cylinder = std::max(s.height * along - 2.0f * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShape::Kind::Heightfield: {
        if (!s.grid || !s.grid->valid()) break;
        auto shape = std::make_unique<GridShape>(s.grid);
        // Bullet's grid points lie one unit apart, so the spacing goes into the horizontal scale.
        shape->setLocalScaling(btVector3(s.grid->spacing * std::max(scale.x, kThinnest), std::max(scale.y, kThinnest),
                                         s.grid->spacing * std::max(scale.z, kThinnest)));
        return shape;
    }
    }
    // Reached when a heightfield has no valid grid: a speck stands in, so callers still have a
    // shape to attach.
    return std::make_unique<btSphereShape>(kThinnest);
}

// Finds the nearest enabled and registered body, starting at the collider's own object. A disabled
// one is passed over, so its colliders fall to a body further up, or become static.
BodyRecord* WorldImpl::ownerOf(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        for (Rigidbody* rb : o->getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled() && rb->body_) return rb->body_;
    }
    return nullptr;
}

// Expects a slot that is not placed. A solid collider under a body only joins that body's list
// here and gets its shape in rebuildCompound; a trigger, a character or a collider without a body
// gets a Bullet object at once.
void WorldImpl::placeCollider(ColliderSlot& slot) {
    Collider& c = *slot.collider;
    const bool character = dynamic_cast<CharacterController*>(&c) != nullptr;
    BodyRecord* owner = character ? nullptr : ownerOf(c);
    slot.placed = true;
    // The owner and trigger state are remembered so that rebuildStructure can tell whether the
    // placement still holds.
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
    // A trigger under a body stands alone but keeps its owner, which lets the pair filter ignore
    // contacts with that body's own parts.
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
    // The group holds the layer and the mask admits everything, leaving the choice of pairs to the
    // world's overlap filter.
    world->addCollisionObject(s->object.get(), filterGroupOf(s->filedLayer), btBroadphaseProxy::AllFilter);
    standalones.push_back(s.get());
    slot.standalone = std::move(s);
}

// Also works on a slot that was never placed. The object leaves the Bullet world before it is
// freed, since the world holds a bare pointer to it.
void WorldImpl::unplaceCollider(ColliderSlot& slot) {
    if (slot.standalone) {
        world->removeCollisionObject(slot.standalone->object.get());
        std::erase(standalones, slot.standalone.get());
        slot.standalone.reset();
    }
    if (slot.body && slot.child >= 0 && static_cast<std::size_t>(slot.child) < slot.body->children.size()) {
        // The entry is emptied rather than erased, so the child indices held by the sibling slots
        // stay right until rebuildCompound closes the gaps.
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

// Makes a body's compound anew from its child list. The body is out of the Bullet world throughout
// and is added again at the end, when shape, pose, mass and flags are all in place.
void WorldImpl::rebuildCompound(BodyRecord& b) {
    removeBodyFromWorld(b);
    std::erase_if(b.children, [](const ChildShape& ch) { return ch.collider == nullptr; });
    const Transform& t = b.rb->transform();
    const btTransform bodyPose = toBt(t.position(), t.rotation());
    const btTransform toBody = bodyPose.inverse();
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()) + 1);
    for (std::size_t i = 0; i < b.children.size(); ++i) {
        ChildShape& ch = b.children[i];
        // Erasing emptied entries may have shifted the rest, so each slot learns its new index.
        ch.collider->slot_->child = static_cast<int>(i);
        ch.shape = makeShape(*ch.collider);
        // Children are placed relative to the body: with an unrotated body at (5, 0, 0), a
        // collider at (5, 1, 0) goes in at (0, 1, 0).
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
    // The body is pointed at the new compound before the next line frees the old one.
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

// Brings Bullet's side up to date before a step or a query. The full pass goes through every body,
// so the list of changed ones is needed only when the structure is unchanged, and is emptied
// either way.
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
        // A collider stays put unless it was changed, its owner differs or it switched between
        // trigger and solid. Enabling a body on a parent, for example, changes the owner, and the
        // static object becomes a child shape.
        if (slot.placed && !slot.dirty && slot.placedOwner == owner && slot.placedTrigger == c.isTrigger()) continue;
        unplaceCollider(slot);
        placeCollider(slot);
    }
    // Bodies wait until all colliders are placed, so one that gains or loses several is rebuilt
    // once.
    for (auto& b : bodies)
        if (b->dirty) rebuildCompound(*b);
    // Joints come after the bodies have been rebuilt. A broken one is not made again.
    for (auto& j : joints)
        if (!j->constraint && !j->broken) createJoint(*j);
}

} // namespace fl::physics_detail
