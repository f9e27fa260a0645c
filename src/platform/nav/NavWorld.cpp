/*
 * Keeps the navigation mesh of the current scene and the Detour crowd that walks agents over it.
 * Loading a scene gathers its sources into boxes, builds the mesh and then a new crowd, which the
 * listed agents rejoin. Each update first brings the crowd in line with the objects (joins,
 * teleports, changed parameters), then steps it, then writes positions and rotations back. An
 * agent's crowdIndex_ is its slot in the crowd, or -1 while it is listed but not walking. Slots
 * and polygon references belong to one build and are dropped before the next.
 */
#include "platform/nav/NavWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/DetourMesh.h"
#include "platform/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace fl {
namespace nav_detail {

// Most agents one crowd moves; more are refused with a warning.
inline constexpr int kMaxAgents = 512;

struct CrowdImpl {
    dtCrowd* crowd = dtAllocCrowd();
    ~CrowdImpl() { dtFreeCrowd(crowd); }
};

} // namespace nav_detail

using namespace nav_detail;

namespace {

// How far from a destination off the mesh the nearest point is looked for,
// metres each way: first close by, then across the level.
constexpr float kNearSearch[3] = {5.0f, 10.0f, 5.0f};
constexpr float kFarSearch[3] = {100.0f, 100.0f, 100.0f};
// Closer than this counts as arrived even with a stopping distance of 0.
constexpr float kArrived = 0.05f;
// Metres a destination must move before the path is planned again (a chase
// re-aimed every step would otherwise plan every step).
constexpr float kReplan = 0.25f;
// Metres an agent's object must be moved by other code to count as put
// somewhere new rather than nudged.
constexpr float kTeleport = 0.5f;

} // namespace

NavWorld::NavWorld() = default;

// The slots vanish with the crowd, so agents still listed are marked as having none.
NavWorld::~NavWorld() {
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    crowd_.reset();
}

NavWorld* NavWorld::current() { return Engine::currentSubsystem<NavWorld>(); }

void NavWorld::setCacheDirectory(const std::string& directory, const std::string& shipped) {
    if (directory.empty()) cache_.reset();
    else cache_.emplace(directory, shipped);
}

bool NavWorld::rebuild(std::string& error) { return buildFromScene(sceneSettings_, error); }

void NavWorld::sceneLoaded(const Json& sceneSettings) {
    NavMeshSettings settings;
    if (sceneSettings.is_object() && sceneSettings.contains("navigation")) {
        std::string error;
        if (!settings.read(sceneSettings["navigation"], error))
            log::error("scene ", error, "; using the default for it");
    }
    // Kept before the build is tried, so rebuild() uses the same settings even if this build
    // fails.
    sceneSettings_ = settings;
    std::string error;
    if (!buildFromScene(settings, error)) {
        if (error != "no walkable geometry") log::error("navigation mesh: ", error);
        else log::debug("navigation mesh: the scene has no walkable NavMeshSource");
    }
}

namespace {

// activeSelf covers one object only; a switched-off parent anywhere above also takes the object
// out.
bool activeUpwards(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

NavMeshBox boxOf(NavMeshSource& s) {
    return NavMeshBox{s.transform().localToWorld(), s.center, s.size, s.area, s.surface};
}

} // namespace

// Each source is checked alone first, inactive ones included, so that the error can name its
// object. The active ones are then checked together, because boxes that pass singly can still span
// too large a grid between them.
bool NavWorld::checkScene(std::span<const std::unique_ptr<GameObject>> roots, const Json& sceneSettings,
                          std::string& error) {
    NavMeshSettings settings;
    if (sceneSettings.is_object() && sceneSettings.contains("navigation") &&
        !settings.read(sceneSettings["navigation"], error))
        return false;
    std::vector<NavMeshBox> active;
    for (const auto& root : roots) {
        for (NavMeshSource* s : root->getComponentsInChildren<NavMeshSource>(true)) {
            const NavMeshBox box = boxOf(*s);
            if (!NavMesh::check(std::span(&box, 1), settings, error)) {
                error = s->gameObject().path() + " (NavMeshSource): " + error;
                return false;
            }
            if (activeUpwards(s->gameObject())) active.push_back(box);
        }
    }
    if (!NavMesh::check(active, settings, error)) {
        error = "navigation: " + error;
        return false;
    }
    return true;
}

bool NavWorld::buildFromScene(const NavMeshSettings& settings, std::string& error) {
    std::vector<NavMeshBox> boxes;
    if (Engine::has()) {
        for (NavMeshSource* s : Engine::current().world().findObjectsOfType<NavMeshSource>()) {
            boxes.push_back(boxOf(*s));
        }
    }
    return build(boxes, settings, error);
}

// The order matters: agents give up their slots while the crowd still exists, and the crowd goes
// before the mesh it was started on is replaced. When the build fails there is no crowd, but the
// agents stay listed and join after the next build that succeeds.
bool NavWorld::build(std::span<const NavMeshBox> boxes, const NavMeshSettings& settings, std::string& error) {
    for (NavMeshAgent* a : agents_) leaveCrowd(*a);
    crowd_.reset();
    // The remembered polygon reference means nothing in another mesh.
    lastNearest_ = {};
    const bool ok = mesh_.build(boxes, settings, error, cache());
    sourceBoxes_ = ok ? boxes.size() : 0;
    if (ok) {
        log::debug("navigation mesh: ", mesh_.polygonCount(), " polygons from ", boxes.size(), " boxes",
                   mesh_.fromCache() ? " (read from the cache)" : "");
        resetCrowd();
        for (NavMeshAgent* a : agents_) joinCrowd(*a);
    }
    return ok;
}

void NavWorld::resetCrowd() {
    crowd_ = std::make_unique<CrowdImpl>();
    // The largest agent radius the crowd is laid out for: a mesh radius of 0.5 gives 1 m, one of 2
    // gives 4 m.
    const float maxRadius = std::max(mesh_.settings().agentRadius * 2.0f, 1.0f);
    if (!crowd_->crowd->init(kMaxAgents, maxRadius, mesh_.impl().mesh)) {
        log::error("navigation: the crowd could not start");
        crowd_.reset();
        return;
    }
    // Good avoidance (7 directions, 2 rings, 3 refinements): agents pass
    // each other smoothly at about 10 µs per agent and frame.
    dtObstacleAvoidanceParams p = *crowd_->crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 7;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 3;
    crowd_->crowd->setObstacleAvoidanceParams(0, &p);
    // Filter 0 and avoidance set 0 are the ones pushParams selects for each agent, so setting up
    // these two covers the whole crowd.
    crowd_->crowd->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
}

// Does nothing for an agent without a slot; its paramsDirty_ stays as it is, and joinCrowd pushes
// the full set once there is one.
void NavWorld::pushParams(NavMeshAgent& a) {
    if (!crowd_ || a.crowdIndex_ < 0) return;
    dtCrowdAgentParams p{};
    p.radius = a.radius_;
    p.height = a.height_;
    p.maxAcceleration = a.acceleration_;
    p.maxSpeed = a.speed_;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and 15 m
    // ahead for shortcuts in the path.
    p.collisionQueryRange = a.radius_ * 12.0f;
    p.pathOptimizationRange = a.radius_ * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    crowd_->crowd->updateAgentParameters(a.crowdIndex_, &p);
    a.paramsDirty_ = false;
}

// Puts the agent on the mesh point nearest its object and returns whether it has a slot
// afterwards. Calling it for an agent already in the crowd changes nothing, and a failed try may
// be repeated.
bool NavWorld::joinCrowd(NavMeshAgent& a) {
    if (!crowd_ || a.crowdIndex_ >= 0) return a.crowdIndex_ >= 0;
    dtCrowdAgentParams p{};
    p.radius = a.radius_;
    p.height = a.height_;
    p.maxAcceleration = a.acceleration_;
    p.maxSpeed = a.speed_;
    const Vec3 pos = a.transform().position();
    Vec3 onMesh;
    // With the default radius 0.5 and height 2 the search reaches 1 m sideways and 2 m up and
    // down.
    const Vec3 he(std::max(a.radius_ * 2.0f, 1.0f), std::max(a.height_, 2.0f), std::max(a.radius_ * 2.0f, 1.0f));
    if (!mesh_.samplePosition(pos, he, onMesh)) {
        if (!a.warnedOffMesh_) {
            log::warning(a.gameObject().path(), " (NavMeshAgent): not on the navigation mesh; it stays put");
            a.warnedOffMesh_ = true;
        }
        return false;
    }
    // These parameters are only a start; pushParams below fills in the ranges, flags and weights
    // left at zero here.
    const int idx = crowd_->crowd->addAgent(&onMesh.x, &p);
    if (idx < 0) {
        log::warning(a.gameObject().path(), " (NavMeshAgent): the crowd is full (", kMaxAgents, " agents)");
        return false;
    }
    a.crowdIndex_ = idx;
    a.arrived_ = false;
    pushParams(a);
    a.transform().setPosition(onMesh);
    // Recorded together with the snap to the mesh, or the next update could take the snap for a
    // teleport.
    a.lastWritten_ = onMesh;
    // Covers a destination given before the agent had a slot, and one carried over a rebuild,
    // which has to be looked up again on the new mesh.
    if (a.wantsDestination_) requestDestination(a, a.destination_);
    return true;
}

// The destination is left alone, so an agent that rejoins can carry on towards it.
void NavWorld::leaveCrowd(NavMeshAgent& a) {
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
}

// An agent that cannot join yet stays listed, and update tries it again each frame.
void NavWorld::addAgent(NavMeshAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) agents_.push_back(&a);
    joinCrowd(a);
}

void NavWorld::removeAgent(NavMeshAgent& a) {
    leaveCrowd(a);
    std::erase(agents_, &a);
}

// With Detour built for 64-bit references, the copies into std::uint32_t would lose the upper
// half.
static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "polygon references travel as 32-bit numbers");

bool NavWorld::nearestOnMesh(const Vec3& target, std::uint32_t& ref, Vec3& onMesh) {
    // Remembers the last target found, so several agents sent to the same point in turn cost one
    // search. Only an exactly equal target matches, and a failed search is not remembered.
    if (lastNearest_.valid && lastNearest_.target == target) {
        ref = lastNearest_.ref;
        onMesh = lastNearest_.onMesh;
        return true;
    }
    dtPolyRef found = 0;
    const dtQueryFilter* filter = &mesh_.impl().filter;
    dtNavMeshQuery* q = mesh_.impl().query;
    // Detour reports success with a reference of 0 when the search box holds no polygon, so both
    // have to be tested.
    if (dtStatusFailed(q->findNearestPoly(&target.x, kNearSearch, filter, &found, &onMesh.x)) || !found) {
        if (dtStatusFailed(q->findNearestPoly(&target.x, kFarSearch, filter, &found, &onMesh.x)) || !found) return false;
    }
    ref = found;
    lastNearest_ = {true, target, found, onMesh};
    return true;
}

// Snaps the target to the mesh, then starts, keeps or skips a walk. For an agent without a slot,
// true only means that the destination is stored for when it joins.
bool NavWorld::requestDestination(NavMeshAgent& a, const Vec3& target) {
    if (mesh_.empty()) return false;
    std::uint32_t ref = 0;
    Vec3 onMesh;
    if (!nearestOnMesh(target, ref, onMesh)) return false;
    a.destination_ = onMesh;
    a.wantsDestination_ = true;
    if (a.crowdIndex_ < 0) return true; // walks once it is on the mesh
    const Vec3 here = a.transform().position();
    // Measured in a straight line: with a stopping distance of 0, a target within 5 cm needs no
    // walk.
    if (glm::distance(here, onMesh) <= std::max(a.stoppingDistance, kArrived)) {
        crowd_->crowd->resetMoveTarget(a.crowdIndex_);
        a.arrived_ = true;
        return true;
    }
    const dtCrowdAgent* ag = crowd_->crowd->getAgent(a.crowdIndex_);
    // Compares with the target the crowd is walking to, not with the last request, so small moves
    // add up: a target creeping on by 0.1 m per call is planned again at the third, 0.3 m away. An
    // agent that arrived, or whose target is none or failed, is not held back by this.
    if (!a.arrived_ && ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
        glm::distance(Vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]), onMesh) < kReplan) {
        return true; // a soldier re-aiming every step at a player who barely moved
    }
    a.arrived_ = false;
    return crowd_->crowd->requestMoveTarget(a.crowdIndex_, ref, &onMesh.x);
}

void NavWorld::resetPath(NavMeshAgent& a) {
    a.wantsDestination_ = false;
    if (crowd_ && a.crowdIndex_ >= 0) crowd_->crowd->resetMoveTarget(a.crowdIndex_);
}

float NavWorld::remainingDistance(const NavMeshAgent& a) const {
    if (!crowd_ || a.crowdIndex_ < 0 || !a.wantsDestination_) return 0.0f;
    const dtCrowdAgent* ag = crowd_->crowd->getAgent(a.crowdIndex_);
    if (a.arrived_) return glm::distance(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]), a.destination_);
    // No corners are known yet, for example while the path is being planned, so the straight line
    // stands in for it.
    if (ag->ncorners == 0) return glm::distance(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]), a.destination_);
    // Along the corners Detour keeps ahead of the agent; the last of them is
    // the destination unless the path goes on beyond them.
    Vec3 prev(ag->npos[0], ag->npos[1], ag->npos[2]);
    float d = 0.0f;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
        d += glm::distance(prev, c);
        prev = c;
    }
    // The stretch beyond the known corners is counted as a straight line, so the result can be
    // short of the real walk. Corners after 3 m and 4 m more, with the destination 10 m past the
    // last, give 17 m.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::distance(prev, a.destination_);
    return d;
}

bool NavWorld::hasPath(const NavMeshAgent& a) const {
    if (!crowd_ || a.crowdIndex_ < 0 || !a.wantsDestination_ || a.arrived_) return false;
    return crowd_->crowd->getAgent(a.crowdIndex_)->targetState != DT_CROWDAGENT_TARGET_NONE;
}

Vec3 NavWorld::velocity(const NavMeshAgent& a) const {
    if (!crowd_ || a.crowdIndex_ < 0) return Vec3(0);
    const dtCrowdAgent* ag = crowd_->crowd->getAgent(a.crowdIndex_);
    return Vec3(ag->vel[0], ag->vel[1], ag->vel[2]);
}

bool NavWorld::warp(NavMeshAgent& a, const Vec3& position) {
    // A destination already reached is dropped; otherwise the agent would walk back to it from its
    // new place.
    const bool hadTarget = a.wantsDestination_ && !a.arrived_;
    leaveCrowd(a);
    // Must come before joinCrowd, which looks for the mesh around the object's position.
    a.transform().setPosition(position);
    a.wantsDestination_ = hadTarget;
    // Lets a new place off the mesh be warned about once more.
    a.warnedOffMesh_ = false;
    return joinCrowd(a);
}

void NavWorld::moveObject(NavMeshAgent& a, float dt) {
    dtCrowdAgent* ag = crowd_->crowd->getEditableAgent(a.crowdIndex_);
    const Vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
    // Waits until the target is valid, since before that the corners may not lead to it yet.
    if (a.wantsDestination_ && !a.arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        remainingDistance(a) <= std::max(a.stoppingDistance, kArrived)) {
        // Stop dead at the stopping distance rather than coasting past it.
        crowd_->crowd->resetMoveTarget(a.crowdIndex_);
        // The turning below and velocity() read vel, so clearing it also ends the turn and reports
        // a standstill in the same frame.
        for (float* v : {ag->vel, ag->nvel, ag->dvel}) v[0] = v[1] = v[2] = 0.0f;
        a.arrived_ = true;
    }
    Transform& t = a.transform();
    t.setPosition(pos);
    a.lastWritten_ = pos;
    // Turn towards the walking direction at angularSpeed degrees per second.
    const Vec3 v(ag->vel[0], 0.0f, ag->vel[2]);
    // Below 0.1 m/s the direction is too unsteady to turn by. The vertical part was left out
    // above, so slopes do not tilt the object.
    if (glm::length(v) > 0.1f && a.angularSpeed > 0) {
        const Quat want = math::lookRotation(glm::normalize(v));
        const Quat have = t.rotation();
        // A quaternion and its negative are the same rotation, hence the fabs; the min keeps
        // rounding above 1 from making acos return NaN.
        const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(have, want)))));
        const float step = a.angularSpeed * dt;
        // At 120 degrees per second and a dt of 1/60 the step is 2 degrees, so a 90 degree turn
        // advances by 2/90 of the way. An angle of 0 takes the first branch and never reaches the
        // division.
        t.setRotation(angle <= step ? want : glm::slerp(have, want, step / angle));
    }
}

void NavWorld::update(float dt) {
    // Written as a negation so that a NaN dt is turned away along with zero and negative ones.
    if (!crowd_ || !(dt > 0)) return;
    for (NavMeshAgent* a : agents_) {
        // Retried each frame, so an agent starts walking once its object comes near the mesh or a
        // slot falls free. One that joins here already takes part in the step below.
        if (a->crowdIndex_ < 0) {
            joinCrowd(*a);
            continue;
        }
        // An agent whose object was put somewhere else by other code carries
        // on from there. Small drift (a non-kinematic rigid body settling
        // under gravity between frames) is overwritten: the agent leads.
        if (glm::distance(a->transform().position(), a->lastWritten_) > std::max(a->radius_, kTeleport))
            warp(*a, a->transform().position());
        else if (a->paramsDirty_) pushParams(*a);
    }
    // Steps all agents at once, after the changes above and before any object is moved, so each
    // steers by the same state of the crowd.
    crowd_->crowd->update(dt, nullptr);
    for (NavMeshAgent* a : agents_)
        if (a->crowdIndex_ >= 0) moveObject(*a, dt);
}

} // namespace fl
