/*
 * Flies one round and reports its progress to the camera preset. awake fixes the launch values and
 * announces the shot; start looks ahead along the path, then sets the lifetime and the velocity.
 * From then on update measures the distance flown per frame, and fixedUpdate turns the round along
 * its velocity, sweeps back over the stretch flown and, until something is struck, looks ahead for
 * a target. RayShoot does the striking, with hittedList keeping a collider from being struck
 * twice, and destroyed ends further sweeps. firsthited silences the detection and strike reports
 * to the preset.
 */
#include "game/weapons/AS_Bullet.h"

#include "game/mission/MissionStats.h"
#include "game/soldiers/SoldierRouting.h"
#include "game/weapons/AS_BulletHiter.h"
#include "game/weapons/ActionPreset.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kSweepFloor = 2.0f;      // m: shortest backward sweep
constexpr float kStillFrameLength = 0.2f; // m: a frame that did not move
constexpr float kPredictionRay = 1.0f;   // m per trajectory step
constexpr float kImpactSeconds = 5.0f;   // life of an impact effect

bool contains(const std::vector<std::string>& list, const std::string& tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

// Searches by interface, so the round needs no knowledge of the concrete camera class. The walk
// over the objects cannot be cut short from inside, so once one is found the remaining visits
// return at once. Null when the scene has none.
ActionPresetSource* findActionCamera(const fl::World& world) {
    ActionPresetSource* found = nullptr;
    world.forEachObject([&found](fl::GameObject& o) {
        if (found) return;
        for (const auto& c : o.components())
            if (auto* source = dynamic_cast<ActionPresetSource*>(c.get())) {
                found = source;
                return;
            }
    }, true);
    return found;
}

} // namespace

void AS_Bullet::describe(fl::Describe<AS_Bullet>& d) {
    d.field("ParticleHit", &AS_Bullet::ParticleHit)
     .field("Damage", &AS_Bullet::Damage)
     .field("ForceShoot", &AS_Bullet::ForceShoot)
     .field("LifeTime", &AS_Bullet::LifeTime)
     .field("HitForce", &AS_Bullet::HitForce)
     .field("HitCountMax", &AS_Bullet::HitCountMax)
     .field("DestroyWhenHit", &AS_Bullet::DestroyWhenHit)
     .field("RunningRaylength", &AS_Bullet::RunningRaylength)
     .field("FirstRaylength", &AS_Bullet::FirstRaylength)
     .field("DetectorLength", &AS_Bullet::DetectorLength)
     .field("IgnoreTag", &AS_Bullet::IgnoreTag)
     .field("DestroyerTag", &AS_Bullet::DestroyerTag)
     .field("hited", &AS_Bullet::hited)
     .field("firsthited", &AS_Bullet::firsthited)
     .field("destroyed", &AS_Bullet::destroyed)
     .field("initialPosition", &AS_Bullet::initialPosition)
     .field("initialVelocity", &AS_Bullet::initialVelocity)
     .field("runningmMagnitude", &AS_Bullet::runningmMagnitude)
     .field("latestPosition", &AS_Bullet::latestPosition)
     .field("Shooter", &AS_Bullet::Shooter);
}

void AS_Bullet::awake() {
    const fl::Transform& t = transform();
    initialVelocity = t.forward() * ForceShoot;
    initialPosition = t.position();
    latestPosition = initialPosition;
    lastSweepEnd_ = initialPosition;
    body_.reset(getComponent<fl::Rigidbody>());
    if (fl::Rigidbody* body = body_.get()) {
        body->setMass(1.0f);
        // PredictionTrajectory reckons with gravity alone, so drag has to be zero for the real
        // flight to follow the predicted curve.
        body->setDrag(0.0f);
        body->setAngularDrag(0.0f);
    }
    if (ActionPresetSource* camera = findActionCamera(gameObject().world())) {
        actionPreset = camera->GetPresets();
        // Has to come before start, which already reports targets: Shoot clears the camera's
        // InAction and Follow, and would otherwise wipe what those reports set up.
        if (actionPreset) actionPreset->Shoot(gameObject());
    }
    if (auto* renderer = getComponent<fl::MeshRenderer>()) renderer->setEnabled(true);
}

void AS_Bullet::start() {
    hited = false;
    firsthited = false;
    destroyed = false;
    if (!RayShoot(true) && !destroyed) {
        const fl::Rigidbody* body = body_.get();
        // A falling round leaves the straight line, so its curve is walked in short steps; without
        // gravity a single long ray covers the whole path.
        if (body && body->useGravity()) PredictionTrajectory();
        else FirstDetectTarget();
    }
    // remove has already queued the object for destruction, so it gets neither a lifetime nor a
    // launch.
    if (destroyed) return;
    gameObject().world().destroy(gameObject(), static_cast<float>(LifeTime));
    if (fl::Rigidbody* body = body_.get()) body->setVelocity(initialVelocity);
}

void AS_Bullet::fixedUpdate() {
    if (fl::Rigidbody* body = body_.get()) {
        const fl::Vec3 v = body->velocity();
        // Done before RunningDetectTarget, which looks along the transform's forward. A zero
        // velocity is left out because it cannot be normalised.
        if (glm::length(v) > 0.0f) transform().setRotation(fl::math::lookRotation(glm::normalize(v)));
    }
    RayShoot(false);
    if (!hited && !destroyed) RunningDetectTarget();
}

void AS_Bullet::update() {
    const fl::Vec3 now = transform().position();
    runningmMagnitude = glm::distance(latestPosition, now);
    if (!(runningmMagnitude > 0.0f)) runningmMagnitude = kStillFrameLength;
    latestPosition = now;
}

bool AS_Bullet::tagCheck(const std::string& tag) const { return !contains(IgnoreTag, tag); }

bool AS_Bullet::tagDestroyerCheck(const std::string& tag) const { return contains(DestroyerTag, tag); }

bool AS_Bullet::hitedCheck(fl::Collider& c) {
    // The max keeps a negative HitCountMax from turning into a huge unsigned limit. A collider
    // that passes is recorded right away, so a later sweep over the same one returns false.
    if (hittedList.size() > static_cast<std::size_t>(std::max(HitCountMax, 0))) return false;
    for (const auto& seen : hittedList)
        if (seen.get() == &c) return false;
    hittedList.emplace_back(&c);
    return true;
}

bool AS_Bullet::RayShoot(bool first) {
    if (destroyed) return false;
    const fl::Vec3 here = transform().position();
    float length = std::max(first ? FirstRaylength : runningmMagnitude, kSweepFloor);
    if (!first) {
        // The longest of three lengths wins. At 1500 m/s a physics step of 0.02 s covers 30 m; if
        // the last frame measured just 0.2 m, the floor gives 2 m and the distance to the last
        // sweep's end raises it to 30 m.
        length = std::max(length, glm::distance(lastSweepEnd_, here));
        lastSweepEnd_ = here;
    }
    const fl::Rigidbody* body = body_.get();
    const fl::Vec3 velocity = body ? body->velocity() : fl::Vec3(0);
    // A body that has not moved yet has no direction to sweep along.
    if (!(glm::length(velocity) > 0.0f)) return false;
    const fl::Vec3 d = glm::normalize(velocity);
    // The ray starts behind the round and ends at it, so it covers the stretch already flown, not
    // the one ahead.
    const fl::Vec3 origin = here - d * length;
    const std::string& ownTag = gameObject().tag();

    bool result = false;
    for (const fl::RaycastHit& hit : fl::Physics::raycastAll(origin, d, length)) {
        if (!hit.collider || fromShooter(*hit.collider)) continue;
        fl::GameObject& struck = hit.collider->gameObject();
        const std::string tag = struck.tag();
        // hitedCheck stands last because it records the collider: one turned down by its tag must
        // not take a place in the list.
        if (tagCheck(tag) && tag != ownTag && hitedCheck(*hit.collider)) {
            (first ? firsthited : hited) = true;
            if (hit.rigidbody) {
                hit.rigidbody->addForce(d * static_cast<float>(HitForce));
                // This 50 is separate from the receiver's: a soldier part with both a rigid body
                // and an AS_BulletHiter gets one damageSoldier call here and another from OnHit
                // below.
                if (const auto kind = bodyKindOf(tag)) {
                    if (damageSoldier(struck, *kind, 50)) struckSoldier();
                    fl::log::info("Come heree : ");
                }
            }
            if (auto* receiver = struck.getComponent<AS_BulletHiter>()) {
                if (receiver->ParticleHit) spawnImpact(receiver->ParticleHit, hit);
                // Reported inside the loop, ahead of OnBulletDestroy below, so the preset knows of
                // the strike before it hears of the removal.
                if (actionPreset && !firsthited) actionPreset->TargetHited(gameObject(), *receiver, hit.point);
                transform().setPosition(hit.point);
                receiver->OnHit(hit, *this);
            } else if (ParticleHit) {
                spawnImpact(ParticleHit, hit);
            }
            result = true;
        }
        fl::log::info(tag);
        // Outside the tag check, so with DestroyWhenHit even a collider with an ignored tag ends
        // the round. The loop still goes through the remaining hits, and removal follows once
        // after it.
        if (DestroyWhenHit || hittedList.size() >= static_cast<std::size_t>(std::max(HitCountMax, 0)) ||
            tagDestroyerCheck(tag))
            destroyed = true;
    }
    if (destroyed) {
        if (actionPreset) actionPreset->OnBulletDestroy();
        remove();
    }
    return result;
}

void AS_Bullet::spawnImpact(const fl::PrefabRef& effect, const fl::RaycastHit& hit) {
    const fl::Quat rotation = hit.transform ? hit.transform->rotation() : fl::Quat(1, 0, 0, 0);
    fl::GameObject* spawned = fl::instantiate(effect, hit.point, rotation);
    if (!spawned) return;
    // The surface normal decides the effect's facing; the struck object's rotation stays only when
    // the hit carries no normal.
    if (glm::length(hit.normal) > 0.0f) spawned->transform().setRotation(fl::math::lookRotation(hit.normal));
    spawned->world().destroy(*spawned, kImpactSeconds);
}

void AS_Bullet::remove() {
    // Switched off at once, so no later physics step of this frame sweeps
    // or reports again; the object itself goes at the end of the frame.
    fl::GameObject& self = gameObject();
    self.world().destroy(self);
    self.setActive(false);
}

bool AS_Bullet::fromShooter(const fl::Collider& c) const {
    const fl::GameObject* shooter = Shooter.get();
    // With no Shooter set nothing is exempt, and the tags alone decide what the round passes over.
    return shooter && c.transform().isChildOf(shooter->transform());
}

AS_BulletHiter* AS_Bullet::detectable(const fl::RaycastHit& hit) const {
    if (!hit.collider || fromShooter(*hit.collider)) return nullptr;
    const fl::GameObject& struck = hit.collider->gameObject();
    if (!tagCheck(struck.tag()) || struck.tag() == gameObject().tag()) return nullptr;
    return struck.getComponent<AS_BulletHiter>();
}

void AS_Bullet::RunningDetectTarget() {
    const fl::Transform& t = transform();
    fl::RaycastHit hit;
    // Only the first hit counts, so a wall in front of a target hides it. This runs each physics
    // step, so the same target can be reported many times.
    if (!fl::Physics::raycast(t.position(), t.forward(), RunningRaylength, hit)) return;
    AS_BulletHiter* receiver = detectable(hit);
    if (receiver && actionPreset && !firsthited) actionPreset->TargetDetected(gameObject(), *receiver, hit.point);
}

void AS_Bullet::FirstDetectTarget() {
    const fl::Transform& t = transform();
    // Reported nearest first, the order the camera sees them along the line.
    auto hits = fl::Physics::raycastAll(t.position(), t.forward(), DetectorLength);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const fl::RaycastHit& a, const fl::RaycastHit& b) { return a.distance < b.distance; });
    // Goes on past walls and past the first receiver, unlike PredictionTrajectory, which stops at
    // the first one found.
    for (const fl::RaycastHit& hit : hits) {
        AS_BulletHiter* receiver = detectable(hit);
        if (receiver && actionPreset && !firsthited) actionPreset->FirstDetected(gameObject(), *receiver, hit.point);
    }
}

void AS_Bullet::PredictionTrajectory() {
    const fl::Rigidbody* body = body_.get();
    const fl::Vec3 g = body && body->useGravity() ? fl::Physics::gravity() : fl::Vec3(0);
    // One step per metre of DetectorLength, fraction dropped: at 1500 m/s, 2000 steps of 1/1500 s
    // look about 1.33 s ahead.
    const int steps = static_cast<int>(DetectorLength);
    const float speed = glm::length(initialVelocity);
    // Leaves before the division by speed below.
    if (!(speed > 0.0f)) return;
    // Each step covers about one metre of the flight.
    const float dt = 1.0f / speed;
    fl::Vec3 p = initialPosition;
    fl::Vec3 v = initialVelocity;
    for (int i = 1; i <= steps; ++i) {
        // Uses the velocity from before this step's change; with the half g dt squared term that
        // is exact for constant gravity, so no error builds up over the steps beyond rounding.
        const fl::Vec3 next = p + v * dt + 0.5f * g * dt * dt;
        v += g * dt;
        const bool found = RayPrediction(p, next);
        p = next;
        if (found) break;
    }
}

bool AS_Bullet::RayPrediction(const fl::Vec3& lastpos, const fl::Vec3& currentpos) {
    const fl::Vec3 step = currentpos - lastpos;
    if (!(glm::length(step) > 0.0f)) return false;
    for (const fl::RaycastHit& hit : fl::Physics::raycastAll(lastpos, glm::normalize(step), kPredictionRay)) {
        if (!hit.collider || fromShooter(*hit.collider)) continue;
        auto* receiver = hit.collider->gameObject().getComponent<AS_BulletHiter>();
        // Anything without a receiver is passed over and does not end the walk along the curve.
        if (!receiver) continue;
        if (actionPreset && !firsthited) actionPreset->FirstDetected(gameObject(), *receiver, hit.point);
        return true;
    }
    return false;
}

void AS_Bullet::onTriggerEnter(fl::Collider& other) {
    if (destroyed || fromShooter(other)) return;
    fl::GameObject& o = other.gameObject();
    fl::log::info("This : ", gameObject().tag(), " Other : ", o.tag());
    // Another trigger is a detection volume, not a body: passing through a
    // soldier's detection sphere must not hurt him.
    if (other.isTrigger()) return;
    if (const auto kind = bodyKindOf(o.tag()))
        if (damageSoldier(o, *kind, 50)) struckSoldier();
}

void AS_Bullet::struckSoldier() {
    // The sweep, the trigger and AS_BulletHiter::OnHit can each call this for the same round; the
    // flag keeps that at one hit, also when two soldiers are struck.
    if (struckSoldier_) return;
    struckSoldier_ = true;
    MissionStats::hits += 1;
}

} // namespace game
