// Ray casts against the world, nearest hit or all of them.
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletWorld.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace fl {
namespace physics_detail {
namespace {

// Longest ray Bullet is asked for when a query has no limit, metres.
constexpr float kLongestRay = 100000.0f;

// Bullet reports some normals in world space and others in the hit object's space. The latter are
// turned by the object's rotation only, as a direction has no position.
Vec3 worldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    if (normalInWorldSpace) return toVec(r.m_hitNormalLocal);
    return toVec(r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
}

// For a body's compound, Bullet passes the number of the child shape in m_triangleIndex, which
// picks the collider. Without shape info the object is a single shape, asked for as -1.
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
    // A body is let through whatever its layer, because its child colliders may sit on other
    // layers than the body's own object.
    if (po->kind != ObjectKind::Body && !(layerBit(po->layer()) & mask)) return false;
    return true;
}

// Keeps the nearest accepted hit. The collider stays null until there is one, which is how raycast
// tells a miss.
struct NearestRay : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    bool hitTriggers;
    Collider* collider = nullptr;
    Vec3 normal{0, 0, 0};
    NearestRay(LayerMask m, bool t) : mask(m), hitTriggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return rayWants(proxy, mask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = colliderOfResult(r);
        // A rejected collider leaves the fraction as it was, so it does not shorten the ray and a
        // wanted collider behind it can still be found.
        if (!c || !(layerBit(layerOf(c)) & mask)) return m_closestHitFraction;
        // Shortening the ray here makes Bullet pass over anything farther: after a hit at 0.4,
        // only hits before 0.4 are of interest.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = worldNormal(r, normalInWorldSpace);
        return r.m_hitFraction;
    }
};

// Collects accepted hits in the order Bullet reports them, which need not be by distance.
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
            // Not used for the result, but the base class's hasHit() goes by this pointer.
            m_collisionObject = r.m_collisionObject;
        }
        return m_closestHitFraction; // keep the whole ray
    }
};

// Needs a unit direction and the length the ray was cast with. At a reach of 50 m, a fraction of
// 0.2 gives a distance of 10 m.
void fillHit(RaycastHit& hit, Collider* c, const Vec3& origin, const Vec3& dir, float length, float fraction,
             const Vec3& normal) {
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    // With a body, the transform is the body's: a hit on a head collider gives the head as
    // collider but the soldier's transform.
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &c->transform();
    hit.distance = fraction * length;
    hit.point = origin + dir * hit.distance;
    const float n = glm::length(normal);
    // A zero normal is passed on as it is, to avoid dividing by zero.
    hit.normal = n > 0 ? normal / n : normal;
}

// A query's ray: its unit direction, the length Bullet is asked for and
// whether it meets triggers; nothing when it can meet nothing.
struct Ray {
    Vec3 dir;
    float reach;
    bool hitTriggers;
};

std::optional<Ray> rayFor(const WorldImpl& w, const Vec3& direction, float maxDistance, QueryTriggers triggers) {
    const float len = glm::length(direction);
    // Written as "not greater" so that NaN is turned away along with zero.
    if (!(len > 0) || !std::isfinite(len)) return std::nullopt;
    // An unlimited query is cut to the longest ray, since an infinite end point cannot be computed
    // with. A zero, negative or NaN distance fails the next test.
    const float reach = std::min(maxDistance, kLongestRay);
    if (!(reach > 0)) return std::nullopt;
    const bool hitTriggers = triggers == QueryTriggers::UseGlobal ? w.settings.queriesHitTriggers
                                                                  : triggers == QueryTriggers::Collide;
    // Direction (0, 0, -4) without a limit becomes (0, 0, -1) with a reach of 100000 m.
    return Ray{direction / len, reach, hitTriggers};
}

} // namespace
} // namespace physics_detail

using namespace physics_detail;

// The hit may be null when only yes or no matters, and on a miss it is left untouched.
bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           LayerMask mask, QueryTriggers triggers) {
    WorldImpl& w = *impl_;
    // Must come before the ray, so that the query meets the world as built.
    w.ensureBuilt();
    const std::optional<Ray> ray = rayFor(w, direction, maxDistance, triggers);
    if (!ray) return false;
    NearestRay cb(mask, ray->hitTriggers);
    w.world->rayTest(toBt(origin), toBt(origin + ray->dir * ray->reach), cb);
    if (!cb.collider) return false;
    if (hit)
        fillHit(*hit, cb.collider, origin, ray->dir, ray->reach, static_cast<float>(cb.m_closestHitFraction), cb.normal);
    return true;
}

// Returns an empty list when the ray is unusable or meets nothing. A caller that needs the hits
// from near to far has to sort them by distance.
std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
    WorldImpl& w = *impl_;
    std::vector<RaycastHit> out;
    w.ensureBuilt();
    const std::optional<Ray> ray = rayFor(w, direction, maxDistance, triggers);
    if (!ray) return out;
    AllRay cb(mask, ray->hitTriggers);
    w.world->rayTest(toBt(origin), toBt(origin + ray->dir * ray->reach), cb);
    out.resize(cb.hits.size());
    for (std::size_t i = 0; i < cb.hits.size(); ++i)
        fillHit(out[i], cb.hits[i].collider, origin, ray->dir, ray->reach, cb.hits[i].fraction, cb.hits[i].normal);
    return out;
}

} // namespace fl
