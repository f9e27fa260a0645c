// The step, and the trigger contacts it finds: exact sphere and box tests
// in the near callback, the other shapes from Bullet's manifolds.
#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace fl::physics_detail {

namespace {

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
        if (a && b) out.push_back(TriggerPair::between(a, b));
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

} // namespace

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
            if (ca && cb) now.push_back(TriggerPair::between(ca, cb));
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

} // namespace fl::physics_detail
