/*
 * Keeps one agent's walking parameters and wanted destination, and leaves the movement itself to
 * NavWorld. Enabling the agent joins it to the current world's crowd; disabling or destroying it
 * takes it out. The world may be absent, so each call checks for null, and the path and velocity
 * readers then give zero or false.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"

#include <algorithm>
#include <cmath>

namespace fl {

NavMeshAgent::~NavMeshAgent() {
    // This can follow the removal in onDisable, so removeAgent has to accept an agent that has
    // already left.
    if (NavWorld* w = NavWorld::current()) w->removeAgent(*this);
}

void NavMeshAgent::paramsChanged() { paramsDirty_ = true; }

void NavMeshAgent::setSpeed(float v) {
    speed_ = std::max(0.0f, v);
    paramsChanged();
}

void NavMeshAgent::setAcceleration(float v) {
    acceleration_ = std::max(0.0f, v);
    paramsChanged();
}

void NavMeshAgent::setRadius(float v) {
    // The sign is dropped, unlike for speed, where a negative value becomes 0: -0.5 is stored as
    // 0.5, and 0 as 0.01.
    radius_ = std::max(0.01f, std::fabs(v));
    paramsChanged();
}

void NavMeshAgent::setHeight(float v) {
    height_ = std::max(0.01f, std::fabs(v));
    paramsChanged();
}

// False does not always mean the target is lost: a disabled agent ignores it, but without a mesh
// it is stored and false is still returned.
bool NavMeshAgent::setDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) {
        if (!enabled()) {
            log::warning(gameObject().path(), " (NavMeshAgent): setDestination on a disabled agent is ignored");
            return false;
        }
        // Not live yet (a scene being read): walks there once it is.
        destination_ = target;
        wantsDestination_ = true;
        return true;
    }
    NavWorld* w = NavWorld::current();
    if (!w || w->mesh().empty()) {
        // Warns once per agent, since a script may call this every frame.
        if (!warnedOffMesh_) {
            log::warning(gameObject().path(), " (NavMeshAgent): no navigation mesh to walk on");
            warnedOffMesh_ = true;
        }
        destination_ = target;
        wantsDestination_ = true; // taken up if a mesh is built later
        return false;
    }
    return w->requestDestination(*this, target);
}

void NavMeshAgent::resetPath() {
    if (NavWorld* w = NavWorld::current()) w->resetPath(*this);
    // Also drops a target still waiting for a mesh, even when there is no world.
    wantsDestination_ = false;
}

float NavMeshAgent::remainingDistance() const {
    NavWorld* w = NavWorld::current();
    return w ? w->remainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::hasPath() const {
    NavWorld* w = NavWorld::current();
    return w && w->hasPath(*this);
}

bool NavMeshAgent::isOnNavMesh() const { return crowdIndex_ >= 0; }

Vec3 NavMeshAgent::velocity() const {
    NavWorld* w = NavWorld::current();
    return w ? w->velocity(*this) : Vec3(0);
}

bool NavMeshAgent::warp(const Vec3& position) {
    NavWorld* w = NavWorld::current();
    if (!w) {
        // The object does move here; false says only that no crowd agent moved with it.
        transform().setPosition(position);
        return false;
    }
    return w->warp(*this, position);
}

void NavMeshAgent::onEnable() {
    if (NavWorld* w = NavWorld::current()) w->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (NavWorld* w = NavWorld::current()) w->removeAgent(*this);
}

} // namespace fl
