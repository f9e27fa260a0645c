#include "game/autoplay/Marksman.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/EnemyAIBase.h"
#include "game/weapons/AS_ActionCamera.h"
#include "game/weapons/Gun.h"
#include "game/weapons/FPInput.h"
#include "game/weapons/FPSInputController.h"
#include "game/weapons/GunHanddle.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptInput.h"
#include "platform/core/Transform.h"
#include "platform/fpkit/FPPlayerCamera.h"
#include "platform/input/InputSubsystem.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/weaponkit/LookMoveController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game::autoplay {

namespace {

constexpr float kDegrees = 57.2957795f;
// The round's launch speed (m/s): the lead is the target's speed times the
// flight time.
constexpr float kRoundSpeed = 1500.0f;
// Farther than this a soldier is walked towards rather than shot at (m).
constexpr float kFiringRange = 260.0f;
// Beyond this range the bot looks through the scope (m).
constexpr float kZoomRange = 25.0f;
// The first-person rig's assault rifle is fired within this range (m).
constexpr float kRifleRange = 120.0f;
// Health (0 to 100) below which a health pack is used.
constexpr float kLowHealth = 40.0f;
// A head is a sphere of about this radius (m); the reticle must sit well
// inside it.
constexpr float kHeadRadius = 0.09f;
// Height of the chest above a soldier's feet (m), aimed at when his head
// is hidden.
constexpr float kChestHeight = 1.25f;

float yawOf(const fl::Vec3& d) { return std::atan2(d.x, d.z) * kDegrees; }
// + looks down, as the look controller counts it.
float pitchOf(const fl::Vec3& d) { return -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees; }
float wrap180(float a) {
    a = std::fmod(a + 180.0f, 360.0f);
    if (a < 0) a += 360.0f;
    return a - 180.0f;
}

// The head the bot aims at: the soldier's part tagged as a head, while its
// collider is still there to be struck.
const fl::GameObject* headOf(const fl::GameObject& soldier) {
    const fl::GameObject* found = nullptr;
    std::vector<const fl::Transform*> open{&soldier.transform()};
    while (!open.empty() && !found) {
        const fl::Transform* t = open.back();
        open.pop_back();
        for (std::size_t i = 0; i < t->childCount(); ++i) {
            const fl::GameObject& child = t->child(i).gameObject();
            if (!child.activeInHierarchy()) continue;
            if (child.tag().rfind("HeadShot", 0) == 0) {
                found = &child;
                break;
            }
            open.push_back(&child.transform());
        }
    }
    return found;
}

// Tags of the mission markers a player is sent to (the objective arrows):
// reaching one clears an objective, reveals the next marker or brings the
// next part of the mission on. The warning markers ("basket", "fire") and
// the hazards are not among them.
bool isObjectiveTag(const std::string& tag) {
    static const char* const kTags[] = {"End", "Finish", "sno", "Interactable", "box", "Action"};
    for (const char* t : kTags)
        if (tag == t) return true;
    return false;
}

// Hazards fail the mission when the player walks into them: the blinking
// obstacles and the water.
bool isHazardTag(const std::string& tag) { return tag == "obstacle" || tag == "water"; }

// Whether a hazard lies within a couple of steps along `way` (unit,
// level) from the feet at `feet`: a ray ahead at knee height and one down
// onto the ground two metres ahead, both meeting trigger volumes too.
bool hazardAhead(const fl::Vec3& feet, const fl::Vec3& way) {
    constexpr float kLookAhead = 2.5f;
    auto meets = [](const std::vector<fl::RaycastHit>& hits) {
        for (const auto& h : hits)
            if (h.collider && isHazardTag(h.collider->gameObject().tag())) return true;
        return false;
    };
    const fl::Vec3 knee = feet + fl::Vec3(0, 0.5f, 0);
    if (meets(fl::Physics::raycastAll(knee, way, kLookAhead, fl::kDefaultRaycastLayers, fl::QueryTriggers::Collide)))
        return true;
    const fl::Vec3 above = feet + way * 2.0f + fl::Vec3(0, 2.0f, 0);
    return meets(fl::Physics::raycastAll(above, fl::Vec3(0, -1, 0), 3.0f, fl::kDefaultRaycastLayers,
                                         fl::QueryTriggers::Collide));
}

// Whether the HUD's kill counter ("3 / 10") names a target to kill.
bool killCounterHasTarget(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos) return false;
    return std::atoi(text.c_str() + slash + 1) > 0;
}

} // namespace

bool Marksman::nearestObjective(const fl::Vec3& from, fl::Vec3& out) const {
    bool found = false;
    float best = 0;
    for (const auto& ref : markers_) {
        const fl::GameObject* marker = ref.get();
        if (!marker || !marker->activeInHierarchy()) continue;
        const fl::GameObject& o = *marker;
        if (!isObjectiveTag(o.tag())) continue;
        const fl::Vec3 p = o.transform().position();
        const float d = glm::length(p - from);
        if (!found || d < best) {
            found = true;
            best = d;
            out = p;
        }
    }
    return found;
}

void Marksman::reset() {
    releaseAll();
    gpm_.reset();
    held_.reset();
    looksDue_ = 0;
    lookedAround_ = -100;
    nextSwitch_ = nextZoom_ = nextMedic_ = 0;
    aimSince_ = -1;
    stuckSince_ = -1;
    sidestepUntil_ = -1;
    path_.clear();
    pathIndex_ = 0;
    pathTime_ = -100;
    seen_.clear();
}

void Marksman::letGoPressed() {
    for (const char* k : tappedKeys_) input_.deviceKey(k, false);
    tappedKeys_.clear();
}

void Marksman::releaseAll() {
    letGoPressed();
    input_.axis("Mouse X", 0);
    input_.axis("Mouse Y", 0);
    input_.axis("Horizontal", 0);
    input_.axis("Vertical", 0);
    input_.axis("h2", 0);
    input_.axis("v2", 0);
    moving_ = false;
    setHold(breathHeld_, "LeftShift", false);
    if (attackHeld_) input_.button("Attack", false);
    attackHeld_ = false;
}

void Marksman::tapKey(const char* key) {
    input_.deviceKey(key, true);
    tappedKeys_.push_back(key);
}

void Marksman::look(const Look& look, float x, float y) {
    if (&look != &kScopeLook) {
        input_.axis(look.x, x);
        input_.axis(look.y, y);
        return;
    }
    // The rifle's look is the mouse: pixels moved this frame.
    constexpr float px = fl::InputSubsystem::kPixelsPerLookUnit;
    if (x != 0.0f || y != 0.0f) input_.pointerMove({x * px, -y * px});
}

void Marksman::holdButton(bool& held, const char* button, bool down) {
    if (held == down) return;
    held = down;
    input_.button(button, down);
}

void Marksman::setHold(bool& held, const char* key, bool down) {
    if (held == down) return;
    held = down;
    input_.deviceKey(key, down);
}

void Marksman::lookAround(fl::Engine& engine) {
    // Walking the whole scene is dear in a mission full of props and
    // traffic, so the soldiers and markers are looked up once a mission: a
    // wave's soldiers and the markers a mission brings on later are in the
    // scene from the start, switched off. The player is looked for again
    // when the one seen is switched off (a mission that hands over a rig of
    // its own), at most every second.
    fl::World& world = engine.world();
    const double now = engine.clock().realtimeSinceStartup;
    if (gpm_) {
        const fl::GameObject* player = player_.get();
        if ((player && player->activeInHierarchy()) || now - lookedAround_ < 1.0) return;
        lookedAround_ = now;
        player_.reset(world.findWithTag("Player"));
        return;
    }
    lookedAround_ = now;
    gpm_.reset(world.findObjectOfType<GamePlayManager>());
    player_.reset(world.findWithTag("Player"));
    action_.reset(world.findObjectOfType<AS_ActionCamera>());
    soldiers_.clear();
    for (EnemyAIBase* s : world.findObjectsOfType<EnemyAIBase>(true)) soldiers_.emplace_back(s);
    const fl::TypeInfo* marker = fl::Registry::global().find("DestinationPoint");
    markers_.clear();
    if (marker)
        for (fl::Component* c : world.componentsOfType(*marker, false)) markers_.emplace_back(&c->gameObject());
}

std::vector<EnemyAIBase*> Marksman::standingSoldiers() const {
    std::vector<EnemyAIBase*> out;
    for (const auto& ref : soldiers_)
        if (EnemyAIBase* s = ref.get(); s && s->isActiveAndEnabled() && !s->isDead && s->currentHealth > 1)
            out.push_back(s);
    return out;
}

bool Marksman::inSight(const fl::Vec3& eye, const fl::Vec3& point, const fl::GameObject& soldier) const {
    const fl::Vec3 d = point - eye;
    const float length = glm::length(d);
    if (length < 0.01f) return true;
    // Every solid thing along the line, nearest first: the player's own
    // capsule is passed over, the first other thing must be the soldier.
    auto hits = fl::Physics::raycastAll(eye, d / length, length + 0.5f, fl::kDefaultRaycastLayers,
                                        fl::QueryTriggers::Ignore);
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const auto& h : hits) {
        if (!h.transform) continue;
        const fl::GameObject& struck = h.transform->gameObject();
        if (struck.transform().root().gameObject().compareTag("Player")) continue;
        for (const fl::Transform* t = &struck.transform(); t; t = t->parent())
            if (&t->gameObject() == &soldier) return true;
        return false;
    }
    return false;
}

bool Marksman::sightOf(EnemyAIBase& soldier, const fl::Vec3& eye, Sight& out) const {
    const fl::GameObject& body = soldier.gameObject();
    const fl::Vec3 feet = body.transform().position();
    const float distance = glm::length(feet - eye);
    if (distance > kFiringRange) return false;
    if (const fl::GameObject* head = headOf(body)) {
        const fl::Vec3 point = head->transform().position();
        if (inSight(eye, point, body)) {
            out = {&soldier, point, distance};
            return true;
        }
    }
    const fl::Vec3 chest = feet + fl::Vec3(0, kChestHeight, 0);
    if (!inSight(eye, chest, body)) return false;
    out = {&soldier, chest, distance};
    return true;
}

bool Marksman::pickTarget(const fl::Vec3& eye, Sight& out) const {
    bool found = false;
    for (EnemyAIBase* s : standingSoldiers()) {
        const float distance = glm::length(s->gameObject().transform().position() - eye);
        if (found && distance >= out.distance) continue;
        Sight sight;
        if (!sightOf(*s, eye, sight)) continue;
        out = sight;
        found = true;
    }
    return found;
}

bool Marksman::followTarget(const fl::Vec3& eye, Sight& out) {
    // The soldier in the sights is watched every frame; the whole field is
    // looked over again every few frames, or at once when he is lost.
    constexpr int kFramesBetweenLooks = 6;
    EnemyAIBase* held = held_.get();
    if (held && (!held->isActiveAndEnabled() || held->isDead || held->currentHealth <= 1)) held = nullptr;
    if (looksDue_ > 0 && held && sightOf(*held, eye, out)) {
        --looksDue_;
        return true;
    }
    if (looksDue_ > 0 && !held_) {
        --looksDue_;
        return false;
    }
    looksDue_ = kFramesBetweenLooks;
    const bool found = pickTarget(eye, out);
    held_.reset(found ? out.soldier : nullptr);
    return found;
}

void Marksman::walkTowards(fl::Engine& engine, const fl::Vec3& from, const fl::Vec3& goal, float viewYaw, const Look& look) {
    const double now = engine.clock().time;
    const fl::NavWorld* nav = fl::NavWorld::current();
    // The way is looked up again every few seconds, as the soldiers move.
    if (nav && !nav->mesh().empty() && (path_.empty() || now - pathTime_ > 3.0)) {
        path_.clear();
        pathIndex_ = 1;
        pathTime_ = now;
        if (!nav->mesh().findPath(from, goal, path_)) path_.clear();
    }
    fl::Vec3 next = goal;
    while (pathIndex_ < path_.size()) {
        fl::Vec3 d = path_[pathIndex_] - from;
        d.y = 0;
        if (glm::length(d) > 1.0f) {
            next = path_[pathIndex_];
            break;
        }
        ++pathIndex_;
    }
    fl::Vec3 d = next - from;
    d.y = 0;
    const float error = wrap180(yawOf(d) - viewYaw);
    // Turn towards the way on; walk while it lies roughly ahead.
    this->look(look, std::clamp(error * look.walkGain, -look.limit, look.limit), 0);
    const bool ahead = std::abs(error) < 45.0f;
    input_.axis("Vertical", ahead ? 1.0f : 0.0f);
    // Against something the mesh does not know of (a wall or a crate): a
    // person steps aside for a while, to the right, then tries again.
    if (!ahead || !moving_) {
        stuckSince_ = -1;
    } else if (stuckSince_ < 0 || glm::length(from - stuckFrom_) > 0.5f) {
        stuckSince_ = now;
        stuckFrom_ = from;
    } else if (now - stuckSince_ > 1.5) {
        sidestepUntil_ = now + 2.0;
        stuckSince_ = -1;
    }
    // A hazard ahead: step sideways, without going on, until the way is clear.
    const float yawRadians = viewYaw / kDegrees;
    const fl::Vec3 forward(std::sin(yawRadians), 0, std::cos(yawRadians));
    const bool hazard = ahead && hazardAhead(from, forward);
    if (hazard) input_.axis("Vertical", 0);
    input_.axis("Horizontal", hazard || now < sidestepUntil_ ? 1.0f : 0.0f);
    moving_ = true;
}

bool Marksman::chooseGoal(const GamePlayManager& gpm, const fl::Vec3& feet, fl::Vec3& goal) const {
    // In a mission won by kills, towards the nearest soldier still standing
    // (then the markers); otherwise to the markers first.
    const fl::Text* counter = gpm.enemyCounter.get();
    const bool killMission = counter && killCounterHasTarget(counter->text);
    if (!killMission && nearestObjective(feet, goal)) return true;
    bool found = false;
    float best = 0;
    for (const EnemyAIBase* s : standingSoldiers()) {
        const fl::Vec3 p = s->gameObject().transform().position();
        const float d = glm::length(p - feet);
        if (!found || d < best) {
            found = true;
            best = d;
            goal = p;
        }
    }
    return found || nearestObjective(feet, goal);
}

void Marksman::stepRifleman(fl::Engine& engine, fl::GameObject& player, const FPInput& stick) {
    const fl::FPPlayerCamera* camera = player.getComponentInChildren<fl::FPPlayerCamera>();
    const fl::Camera* view = camera ? camera->getComponent<fl::Camera>() : nullptr;
    if (!gpm_ || !view || !view->isActiveAndEnabled() || engine.clock().effectiveTimeScale() <= 0.0f) {
        releaseAll();
        holdButton(attackHeld_, "Attack", false);
        return;
    }
    const fl::Vec3 eye = camera->transform().position();
    const fl::Vec3 ahead = camera->transform().forward();
    const float viewYaw = yawOf(ahead);
    const float viewPitch = pitchOf(ahead);
    // The stick lifts the view unless the look is inverted.
    const float up = stick.looksInverted() ? -1.0f : 1.0f;

    Sight sight;
    if (followTarget(eye, sight) && sight.distance <= kRifleRange) {
        if (moving_) {
            input_.axis("Vertical", 0);
            input_.axis("Horizontal", 0);
            moving_ = false;
        }
        path_.clear();
        // The stick's own smoothing damps the turn; the trigger is held
        // while the sights are within a degree of his chest or head.
        const fl::Vec3 toAim = sight.point - eye;
        const float yawError = wrap180(yawOf(toAim) - viewYaw);
        const float pitchError = pitchOf(toAim) - viewPitch;
        input_.axis("h2", std::clamp(yawError * kStickLook.aimGain, -kStickLook.limit, kStickLook.limit));
        input_.axis("v2", std::clamp(-pitchError * kStickLook.aimGain * up, -kStickLook.limit, kStickLook.limit));
        holdButton(attackHeld_, "Attack", std::abs(yawError) < 1.0f && std::abs(pitchError) < 1.0f);
        return;
    }
    holdButton(attackHeld_, "Attack", false);
    const fl::Vec3 feet = player.transform().position();
    fl::Vec3 goal{0};
    if (chooseGoal(*gpm_, feet, goal)) {
        // On the way, with the view brought back level.
        walkTowards(engine, feet, goal, viewYaw, kStickLook);
        input_.axis("v2", std::clamp(viewPitch * kStickLook.aimGain * up, -kStickLook.limit, kStickLook.limit));
    } else {
        input_.axis("Vertical", 0);
        input_.axis("h2", 0);
    }
}

void Marksman::step(fl::Engine& engine) {
    letGoPressed();
    const double now = engine.clock().time;
    lookAround(engine);
    GamePlayManager* gpm = gpm_.get();
    fl::GameObject* player = player_.get();
    fl::LookMoveController* motor = player ? player->getComponent<fl::LookMoveController>() : nullptr;
    GunHanddle* hands = player ? player->getComponent<GunHanddle>() : nullptr;
    // The first-person rig of a mission that hands the player one: its
    // sticks and fire button.
    if (!motor && player && gpm)
        if (const FPInput* stick = player->getComponent<FPInput>()) {
            stepRifleman(engine, *player, *stick);
            return;
        }
    fl::GameObject* viewObject = motor ? motor->viewCamera.get() : nullptr;
    fl::Camera* view = viewObject ? viewObject->getComponent<fl::Camera>() : nullptr;
    Gun* gun = hands ? hands->CurrentGun.get() : nullptr;
    // Nothing to do while the player has no view of his own (a cut scene,
    // the bullet camera) or the game stands still.
    const AS_ActionCamera* action = action_.get();
    if (!gpm || !motor || !view || !view->enabled() || !viewObject->activeInHierarchy() ||
        engine.clock().effectiveTimeScale() <= 0.0f || (action && action->InAction)) {
        if (moving_ || breathHeld_) releaseAll();
        else {
            input_.axis("Mouse X", 0);
            input_.axis("Mouse Y", 0);
        }
        return;
    }

    // A health pack when low, with the medic key (the HUD's MEDIC is for
    // fingers: a click in play fires).
    if (fl::Slider* health = gpm->healthBar.get(); health && health->value() < kLowHealth && now >= nextMedic_) {
        nextMedic_ = now + 3.0;
        const fl::Text* count = gpm->healthBarAmount.get();
        if (!count || (count->text != "0" && !count->text.empty())) tapKey("H");
    }

    // The sniper rifle, switched to with the weapon key as the HUD shows it.
    const fl::GameObject* sniperIcon = gpm->sniperImg.get();
    if (sniperIcon && !sniperIcon->activeSelf()) {
        if (now >= nextSwitch_) {
            nextSwitch_ = now + 0.4;
            tapKey("Q");
        }
        return;
    }

    const fl::Vec3 eye = view->transform().position();
    const fl::Vec3 ahead = view->forward();
    const float viewYaw = yawOf(ahead);
    const float viewPitch = pitchOf(ahead);
    const float degreesPerUnit = motor->lookSpeed * motor->lookSensitivity / FPSInputController::kLookDivisor;
    const bool zoomed = gun && gun->Zooming;

    Sight sight;
    if (!followTarget(eye, sight)) {
        aimSince_ = -1;
        setHold(breathHeld_, "LeftShift", false);
        if (zoomed && now >= nextZoom_) {
            nextZoom_ = now + 0.3;
            input_.pointerClick(1);
        }
        const fl::Vec3 feet = player->transform().position();
        fl::Vec3 goal{0};
        const bool haveGoal = chooseGoal(*gpm, feet, goal);
        if (haveGoal) walkTowards(engine, feet, goal, viewYaw, kScopeLook);
        else {
            input_.axis("Vertical", 0);
            input_.axis("Mouse X", 0);
            input_.axis("Mouse Y", 0);
        }
        return;
    }
    if (moving_) {
        input_.axis("Vertical", 0);
        input_.axis("Horizontal", 0);
        moving_ = false;
    }
    path_.clear();

    // Lead a moving soldier by his speed times the round's flight time. The
    // speed is his feet's, smoothed over a fifth of a second: the head bobs
    // with his stride and the aim point may change from head to chest.
    Seen& seen = seen_[sight.soldier->gameObject().instanceId()];
    const fl::Vec3 feet = sight.soldier->gameObject().transform().position();
    const double dt = engine.clock().deltaTime;
    if (seen.tracked && dt > 0) {
        const fl::Vec3 velocity = (feet - seen.feet) / static_cast<float>(dt);
        if (glm::length(velocity) < 10.0f)
            seen.velocity += (velocity - seen.velocity) * std::min(1.0f, static_cast<float>(dt / 0.2));
    }
    seen.feet = feet;
    seen.tracked = true;
    const fl::Vec3 aim = sight.point + seen.velocity * (sight.distance / kRoundSpeed);

    const fl::Vec3 toAim = aim - eye;
    const float yawError = wrap180(yawOf(toAim) - viewYaw);
    const float pitchError = pitchOf(toAim) - viewPitch;
    // The view takes most of the way to the mark each frame, plus the way
    // the mark itself moves in a frame; without that a walking soldier
    // would stay a little ahead of the reticle, the more so the longer the
    // frames (a window drawn in software).
    const fl::Vec3 toNext = toAim + seen.velocity * static_cast<float>(dt);
    const float yawDrift = wrap180(yawOf(toNext) - yawOf(toAim));
    const float pitchDrift = pitchOf(toNext) - pitchOf(toAim);
    const float perUnitX = std::max(1e-4f, degreesPerUnit * motor->sensitivityXMult);
    const float perUnitY = std::max(1e-4f, degreesPerUnit * motor->sensitivityYMult) * (motor->invertLook ? -1.0f : 1.0f);
    look(kScopeLook, (0.7f * yawError + yawDrift) / perUnitX, -(0.7f * pitchError + pitchDrift) / perUnitY);

    // The scope at range, at a level that suits it.
    const bool wantZoom = sight.distance > kZoomRange;
    if (gun && now >= nextZoom_) {
        if (wantZoom != zoomed) {
            nextZoom_ = now + 0.3;
            input_.pointerClick(1);
        } else if (zoomed) {
            const float wanted = sight.distance > 110.0f ? 5.0f : sight.distance > 55.0f ? 9.0f : 15.0f;
            if (view->fieldOfView > wanted + 0.5f) {
                nextZoom_ = now + 0.2;
                input_.wheel(1);
            } else if (view->fieldOfView < wanted - 0.5f) {
                nextZoom_ = now + 0.2;
                input_.wheel(-1);
            }
        }
    }
    setHold(breathHeld_, "LeftShift", zoomed);

    if (gun && gun->gunState == Gun::kEmpty) {
        tapKey("R");
        return;
    }
    const float error = std::sqrt(yawError * yawError + pitchError * pitchError);
    const float tolerance = std::max(0.03f, std::atan(kHeadRadius * 0.6f / std::max(1.0f, sight.distance)) * kDegrees);
    // The reticle has settled when it has stayed near the mark for a tenth
    // of a second; the round goes when it sits on it.
    if (error > 2.0f * tolerance || (wantZoom && !zoomed)) {
        aimSince_ = -1;
        return;
    }
    if (aimSince_ < 0) aimSince_ = now;
    const bool ready = gun && gun->gunState == Gun::kReady && gun->AmmoIn >= 1 && now > gun->timefire + gun->FireRate;
    if (ready && error <= tolerance && now - aimSince_ >= 0.1) input_.pointerClick(0);
}

} // namespace game::autoplay
