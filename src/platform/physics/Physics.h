#pragma once
// The query side of physics for game code: ray casts, gravity, layers and
// the project settings. Every call goes to the current PhysicsWorld; with
// none installed, ray casts hit nothing and a warning is logged once.
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/RaycastHit.h"

#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

// Whether one query sees trigger colliders.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest hit of the ray from `origin` along `direction` (need not be
    // unit) within `maxDistance` metres, on the layers of `layerMask`.
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        LayerMask layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider the ray crosses, in the physics engine's order (stable
    // from run to run).
    static std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                              LayerMask layerMask = kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);

    // m/s²; every body with useGravity feels it.
    static Vec3 gravity();
    static void setGravity(const Vec3& metresPerSecondSquared);

    // Project setting: ray casts hit triggers unless told otherwise (false).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);

    // Layer number of a name from config/layers.json, or -1.
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int layer);
    // Mask of the named layers; unknown names are skipped with a warning.
    static LayerMask getMask(std::initializer_list<std::string_view> names);

    // Moves static colliders and kinematic bodies whose transforms changed
    // now, instead of at the next physics step (for a query right after a move).
    static void syncTransforms();
};

} // namespace fl
