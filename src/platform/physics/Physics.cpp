/*
 * Forwards the static game-facing physics calls to whichever PhysicsWorld is current at the time
 * of the call. Ray casts, setters and syncTransforms go through world(), which warns when there is
 * none, and then return an empty result or do nothing. Getters and name lookups ask
 * PhysicsWorld::current() directly and fall back to default settings in silence.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace fl {

namespace {

PhysicsWorld* world() {
    PhysicsWorld* w = PhysicsWorld::current();
    static bool warned = false;
    // The static flag limits the warning to one per run, however many queries follow.
    if (!w && !warned) {
        warned = true;
        log::warning("physics query with no physics world installed: nothing is hit");
    }
    return w;
}

} // namespace

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      LayerMask layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = world();
    return w && w->raycast(origin, direction, maxDistance, &hit, layerMask, triggers);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggers triggers) {
    PhysicsWorld* w = world();
    // The null hit pointer makes the world skip filling in hit details; only yes or no is wanted.
    return w && w->raycast(origin, direction, maxDistance, nullptr, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggers triggers) {
    PhysicsWorld* w = world();
    if (!w) return {};
    return w->raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->settings().gravity : PhysicsSettings{}.gravity;
}

void Physics::setGravity(const Vec3& g) {
    // Goes through the world's own setter, because writing settings().gravity alone would not
    // reach the Bullet bodies.
    if (PhysicsWorld* w = world()) w->setGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->settings().queriesHitTriggers : false;
}

void Physics::setQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = world()) w->settings().queriesHitTriggers = hit;
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        log::error("ignoreLayerCollision: layers are 0..31, got ", a, " and ", b);
        return;
    }
    // Pairs already touching keep their contact until they part; new pairs
    // follow the matrix.
    if (PhysicsWorld* w = world()) w->settings().setLayersCollide(a, b, !ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? !w->settings().layersCollide(a, b) : false;
}

int Physics::nameToLayer(std::string_view name) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->settings().layerIndex(name) : PhysicsSettings{}.layerIndex(name);
}

std::string Physics::layerToName(int layer) {
    // A number outside 0..31 gives an empty string, since it would index past the array.
    if (layer < 0 || layer >= kLayerCount) return {};
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? w->settings().layerNames[static_cast<std::size_t>(layer)]
             : PhysicsSettings{}.layerNames[static_cast<std::size_t>(layer)];
}

// Ors one bit per known name: names on layers 2 and 5 give 4 + 32 = 36, and a list with no known
// name gives 0, which matches no layer.
LayerMask Physics::getMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        const int l = nameToLayer(n);
        if (l < 0) log::warning("layer mask: no layer named '", n, "'");
        else mask |= layerBit(l);
    }
    return mask;
}

void Physics::syncTransforms() {
    if (PhysicsWorld* w = world()) w->syncTransforms();
}

} // namespace fl
