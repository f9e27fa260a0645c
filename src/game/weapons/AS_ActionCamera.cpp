/*
 * Takes the view over from the other cameras for a timed action and eases the time scale along
 * with it. Presets call ActionBullet to start the clock, SetPosition to place the camera and
 * Slowmotion to slow the game. update() then runs both clocks in real time, brings the time scale
 * back to 1 and ends the action through ClearTarget. fixedUpdate() moves and turns the camera,
 * then looks for walls and floor, whose result shapes the next step. The saved camera and listener
 * states share one index with cams.
 */
#include "game/weapons/AS_ActionCamera.h"

#include "game/weapons/AS_ActionPreset.h"
#include "game/weapons/AS_BulletHiter.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kFloorRay = 1.0f;        // m, the floor check below the camera
constexpr float kAboveFloor = 1.0f;      // m kept above what it finds
// Stands in for the distance when the camera sits exactly on the point it looks at.
constexpr float kShortestLook = 0.01f;   // m
// The time scale counts as back at 1 this close to it; the camera lets go
// of the time scale there.
constexpr float kBackAtOne = 0.005f;
// The physics step never shrinks below this share of its normal length,
// so a time scale of 0 (pause) cannot ask for endless steps.
constexpr float kSmallestStepShare = 0.01f;

// Unscaled, so that slow motion does not stretch its own duration: 2 s stay 2 s at a scale of 0.1.
float realNow() { return static_cast<float>(fl::Time::unscaledTime()); }

fl::Vec3 lerp(const fl::Vec3& a, const fl::Vec3& b, float t) { return a + (b - a) * t; }

} // namespace

void AS_ActionCamera::describe(fl::Describe<AS_ActionCamera>& d) {
    d.field("ActionPresets", &AS_ActionCamera::ActionPresets)
     .field("FOVTarget", &AS_ActionCamera::FOVTarget)
     .field("ObjectLookAt", &AS_ActionCamera::ObjectLookAt)
     .field("ObjectLookAtRoot", &AS_ActionCamera::ObjectLookAtRoot)
     .field("TimeDuration", &AS_ActionCamera::TimeDuration)
     .field("SlowTimeDuration", &AS_ActionCamera::SlowTimeDuration)
     .field("PresetIndex", &AS_ActionCamera::PresetIndex)
     .field("RandomIndex", &AS_ActionCamera::RandomIndex)
     .field("InAction", &AS_ActionCamera::InAction)
     .field("Detected", &AS_ActionCamera::Detected)
     .field("HitTarget", &AS_ActionCamera::HitTarget)
     .field("timeTemp", &AS_ActionCamera::timeTemp)
     .field("slowtimeTemp", &AS_ActionCamera::slowtimeTemp)
     .field("timeScaleTarget", &AS_ActionCamera::timeScaleTarget)
     .field("cameraTemp", &AS_ActionCamera::cameraTemp)
     .field("Follow", &AS_ActionCamera::Follow)
     .field("Length", &AS_ActionCamera::Length)
     .field("LengthMult", &AS_ActionCamera::LengthMult)
     .field("lengthCast", &AS_ActionCamera::lengthCast)
     .field("Damping", &AS_ActionCamera::Damping)
     .field("IgnoreCameraLayer", &AS_ActionCamera::IgnoreCameraLayer)
     .field("ColliderOffset", &AS_ActionCamera::ColliderOffset)
     .field("SpotLight", &AS_ActionCamera::SpotLight)
     .field("MainCamera", &AS_ActionCamera::MainCamera)
     .field("timeSetByASK", &AS_ActionCamera::timeSetByASK)
     .field("fovTemp", &AS_ActionCamera::fovTemp)
     .field("CameraOffset", &AS_ActionCamera::CameraOffset)
     .field("cameraPosition", &AS_ActionCamera::cameraPosition)
     .field("LookAtOffset", &AS_ActionCamera::LookAtOffset)
     .field("lookAtPosition", &AS_ActionCamera::lookAtPosition)
     .field("CollisionEnabled", &AS_ActionCamera::CollisionEnabled)
     .field("onWallCollision", &AS_ActionCamera::onWallCollision)
     .field("HaveAnotherTimeSytem", &AS_ActionCamera::HaveAnotherTimeSytem)
     .op("ActionBullet", &AS_ActionCamera::ActionBullet)
     .op("setTarget", &AS_ActionCamera::setTarget)
     .op("CameraActive", &AS_ActionCamera::CameraActive)
     .op("CameraRestore", &AS_ActionCamera::CameraRestore)
     .op("ClearTarget", &AS_ActionCamera::ClearTarget)
     .op("Slowmotion", &AS_ActionCamera::Slowmotion)
     .op("SlowmotionNow", &AS_ActionCamera::SlowmotionNow)
     .op("SlowmotionOnce", &AS_ActionCamera::SlowmotionOnce)
     .op("TimeSet", &AS_ActionCamera::TimeSet)
     .op("TimeSetNow", &AS_ActionCamera::TimeSetNow)
     .op("SetFOV", &AS_ActionCamera::SetFOV)
     .op("ResetFOV", &AS_ActionCamera::ResetFOV);
}

fl::Camera* AS_ActionCamera::ownCamera() const { return getComponent<fl::Camera>(); }

void AS_ActionCamera::start() {
    for (auto& ref : ActionPresets)
        if (AS_ActionPreset* preset = ref.get()) preset->Initialize();
    // fovTemp is the normal view angle that ClearTarget and ResetFOV go back to, so it must be
    // read before an action changes it.
    if (fl::Camera* camera = ownCamera()) {
        fovTemp = camera->fieldOfView;
        MainCamera.reset(camera);
    }
    // Without this the first physics steps would pull the camera from its place in the scene
    // towards the field's initial value.
    cameraPosition = transform().position();
}

ActionPreset* AS_ActionCamera::GetPresets() {
    if (ActionPresets.empty()) return nullptr;
    const int count = static_cast<int>(ActionPresets.size());
    int index = fl::Random::Range(0, count);
    // A fixed PresetIndex wins only when RandomIndex is off and it is in range; with three
    // presets, 1 picks the second, while 3 or -1 leaves the random pick.
    if (!RandomIndex && PresetIndex >= 0 && PresetIndex < count) index = PresetIndex;
    return ActionPresets[static_cast<std::size_t>(index)].get();
}

// A new call restarts the clock instead of adding to it: 2 s asked at time 10 end at 12, but 10 s
// asked at 11 move the end to 21.
void AS_ActionCamera::ActionBullet(float actionduration) {
    TimeDuration = actionduration;
    timeTemp = realNow();
    CollisionEnabled = true;
    setTarget();
}

void AS_ActionCamera::setTarget() {
    InAction = true;
    // Must come before the two lines below, because it switches off each camera in the world, this
    // one included.
    CameraActive();
    if (fl::Camera* camera = ownCamera()) camera->setEnabled(true);
    if (auto* listener = getComponent<fl::AudioListener>()) listener->setEnabled(true);
}

void AS_ActionCamera::CameraActive() {
    // A second save during an action would record the cameras as already off, and the restore
    // would then leave them off.
    if (cameraTemp) return;
    cams.clear();
    cameraEnabledTemp.clear();
    audiolistenerEnabledTemp.clear();
    for (fl::Camera* camera : fl::Camera::everyCamera(gameObject().world())) {
        cams.emplace_back(camera);
        cameraEnabledTemp.push_back(camera->enabled());
        if (auto* listener = camera->getComponent<fl::AudioListener>()) audiolistenerEnabledTemp.push_back(listener->enabled());
        else audiolistenerEnabledTemp.push_back(false);
    }
    for (auto& ref : cams)
        if (fl::Camera* camera = ref.get()) {
            camera->setEnabled(false);
            if (auto* listener = camera->getComponent<fl::AudioListener>()) listener->setEnabled(false);
        }
    cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
    if (!cameraTemp) return;
    cameraTemp = false;
    const auto now = fl::Camera::everyCamera(gameObject().world());
    // States are matched to cameras by position, so this relies on everyCamera giving the same
    // order as at the save.
    cams.assign(now.begin(), now.end());
    // A camera made or removed during the action leaves the states as they are.
    if (cams.empty() || cameraEnabledTemp.empty() || cams.size() != cameraEnabledTemp.size()) return;
    for (std::size_t i = 0; i < cams.size(); ++i) {
        fl::Camera* camera = cams[i].get();
        if (!camera) continue;
        camera->setEnabled(cameraEnabledTemp[i]);
        if (auto* listener = camera->getComponent<fl::AudioListener>()) listener->setEnabled(audiolistenerEnabledTemp[i]);
    }
}

// update() calls this on each frame after the time is up, until ActionBullet restarts the clock,
// so it has to be harmless when repeated. The time scale is left to update().
void AS_ActionCamera::ClearTarget() {
    Follow = InAction = Detected = HitTarget = false;
    ObjectLookAtRoot.reset();
    ObjectLookAt.reset();
    LengthMult = 1.0f;
    lengthCast = 0.0f;
    LookAtOffset = CameraOffset = fl::Vec3(0);
    FOVTarget = fovTemp;
    CameraRestore();
}

// Sets only the goal and the clock; update() eases the scale there over the next frames.
void AS_ActionCamera::Slowmotion(float timescale, float slowduration) {
    timeScaleTarget = timescale;
    timeSetByASK = true;
    SlowTimeDuration = slowduration;
    slowtimeTemp = realNow();
}

void AS_ActionCamera::SlowmotionNow(float timescale, float slowduration) {
    Slowmotion(timescale, slowduration);
    fl::Time::setTimeScale(timescale);
}

void AS_ActionCamera::SlowmotionOnce(float timescale, float slowduration) {
    // Asking again for the scale already aimed at does not restart the clock, so a repeated call
    // cannot prolong the slow motion.
    if (timeScaleTarget != timescale) Slowmotion(timescale, slowduration);
}

void AS_ActionCamera::TimeSet(float scale) {
    timeSetByASK = true;
    timeScaleTarget = scale;
}

void AS_ActionCamera::TimeSetNow(float scale) {
    TimeSet(scale);
    fl::Time::setTimeScale(scale);
}

void AS_ActionCamera::SetPosition(const fl::Vec3& position, bool blend) {
    // With blend this is all that changes, and positionUpdate brings the camera there step by
    // step.
    cameraPosition = position;
    if (blend) return;
    transform().setPosition(position);
    // Placed at once, it also looks at once: the first frame of an action
    // shows the round or the target, not what the camera last looked at.
    if (const fl::GameObject* target = ObjectLookAt.get()) lookAtPosition = target->transform().position();
    const fl::Vec3 look = lookAtPosition + LookAtOffset;
    // A camera standing on its look point has no direction to turn to, so it keeps its rotation.
    if (glm::length(look - position) > 0.0f) transform().lookAt(look);
}

void AS_ActionCamera::SetPositionDistance(const fl::Vec3& position, bool blend) {
    lengthCast = Length * LengthMult;
    // CameraOffset is added to the direction before the multiplication, so here it counts as a
    // share of the distance.
    cameraPosition = position + (-transform().forward() + CameraOffset) * lengthCast;
    if (!blend) transform().setPosition(cameraPosition);
}

void AS_ActionCamera::SetLookAtPosition(const fl::Vec3& pos) {
    lookAtPosition = pos;
    // Otherwise positionUpdate would replace the point with the object's position on the next
    // physics step.
    ObjectLookAt.reset();
}

void AS_ActionCamera::SetFOV(float target, bool blend) {
    FOVTarget = target;
    if (!blend)
        if (fl::Camera* camera = ownCamera()) camera->fieldOfView = target;
}

void AS_ActionCamera::ResetFOV() { FOVTarget = fovTemp; }

fl::Vec3 AS_ActionCamera::Direction(const fl::Vec3& point1, const fl::Vec3& point2) {
    const fl::Vec3 d = point1 - point2;
    // Points from point2 to point1; equal points give zero, since a vector without length cannot
    // be normalized.
    return glm::length(d) > 0.0f ? glm::normalize(d) : fl::Vec3(0);
}

void AS_ActionCamera::update() {
    const float now = realNow();
    // A stopped game (pause, an end panel) is never set going again here.
    if ((timeSetByASK || !HaveAnotherTimeSytem) && fl::Time::timeScale() > 0.0f) {
        // Halves the gap on each frame: from 1 towards 0.3 the scale goes 0.65, 0.475, 0.3875.
        const float scale = fl::math::lerp(fl::Time::timeScale(), timeScaleTarget, 0.5f);
        fl::Time::setTimeScale(scale);
        // The physics step shrinks with the scale, so slowed motion stays smooth: at 0.3 a step
        // covers 0.3 of its normal time.
        fl::Time::setFixedDeltaTime(fl::Time::normalFixedDeltaTime() * std::max(scale, kSmallestStepShare));
        if (now >= slowtimeTemp + SlowTimeDuration) {
            // From 0.3 the gap to 1 is 0.7; halved on each frame, it falls below kBackAtOne after
            // eight.
            timeScaleTarget = 1.0f;
            // The slow motion is over once the scale is back at 1: letting
            // go before would leave the game slowed where it stood.
            if (std::abs(scale - 1.0f) <= kBackAtOne) {
                fl::Time::setTimeScale(1.0f);
                fl::Time::setFixedDeltaTime(fl::Time::normalFixedDeltaTime());
                timeSetByASK = false;
            }
        }
    }
    if (now >= timeTemp + TimeDuration) ClearTarget();
    // Switches off again any saved camera that other code has enabled during the action.
    if (cameraTemp) {
        const fl::Camera* own = ownCamera();
        for (auto& ref : cams)
            if (fl::Camera* camera = ref.get(); camera && camera != own && camera->enabled()) camera->setEnabled(false);
    }
    if (fl::Light* light = SpotLight.get())
        if (const fl::Camera* camera = MainCamera.get()) light->setEnabled(camera->enabled());
}

void AS_ActionCamera::fixedUpdate() {
    // Moving comes first, so wallCheck measures from the new position, and what it finds is used
    // by positionUpdate on the next step.
    positionUpdate();
    wallCheck();
}

void AS_ActionCamera::positionUpdate() {
    fl::Transform& t = transform();
    if (onWallCollision) {
        // Against a wall the camera goes straight to the measured distance behind the look point;
        // easing there would leave it inside the wall for some steps.
        const fl::Vec3 p = lookAtPosition - t.forward() * lengthCast;
        t.setPosition(p);
        cameraPosition = p;
    } else {
        // Damping is the share of the remaining way covered per physics step: 0 stays put, 1
        // arrives at once.
        t.setPosition(lerp(t.position(), cameraPosition, std::clamp(Damping, 0.0f, 1.0f)));
    }
    // The zoom slows with the game: half the gap per step at scale 1, a tenth at 0.2.
    if (fl::Camera* camera = ownCamera())
        camera->fieldOfView += (FOVTarget - camera->fieldOfView) * std::clamp(fl::Time::timeScale() * 0.5f, 0.0f, 1.0f);
    const fl::Vec3 look = lookAtPosition + LookAtOffset;
    if (glm::length(look - t.position()) > 0.0f) t.lookAt(look);
    // Read after the turn, so the camera looks at where the object was one step earlier. Once the
    // object is gone, the last position remains as the look point.
    if (const fl::GameObject* target = ObjectLookAt.get()) lookAtPosition = target->transform().position();
    if (Follow) cameraPosition = lookAtPosition - t.forward() * lengthCast + CameraOffset;
    // Comes last so that a distance shortened by wallCheck serves the lines above for one step,
    // then returns to normal.
    lengthCast = Length * LengthMult;
}

void AS_ActionCamera::wallCheck() {
    onWallCollision = false;
    fl::Transform& t = transform();
    const fl::Vec3 from = lookAtPosition + LookAtOffset;
    float d = glm::distance(from, t.position());
    if (!(d > 0.0f)) d = kShortestLook;
    // The search goes no further than Length plus ColliderOffset, even while the camera is still
    // far away and gliding in.
    d = std::min(d, Length);
    if (InAction) {
        // The clamp keeps the shift inside the mask's 32 layers, as a negative or too large shift
        // is undefined.
        const fl::LayerMask mask = fl::kDefaultRaycastLayers & ~(fl::LayerMask(1) << std::clamp(IgnoreCameraLayer, 0, 31));
        fl::RaycastHit hit;
        if (fl::Physics::raycast(from, -t.forward(), d + ColliderOffset, hit, mask) && hit.collider) {
            const fl::GameObject& struck = hit.collider->gameObject();
            // The camera's own collider and anything carrying an AS_BulletHiter are no wall;
            // otherwise the filmed target would pull the camera in.
            if (&struck != &gameObject() && !struck.getComponent<AS_BulletHiter>()) {
                lengthCast = hit.distance;
                onWallCollision = true;
            }
        }
        // Floor found at height 0.4 raises the wanted height to 1.4; only cameraPosition changes,
        // so the camera eases up.
        if (fl::Physics::raycast(t.position(), -fl::math::kUp, kFloorRay, hit, mask) && hit.collider &&
            &hit.collider->gameObject() != &gameObject())
            cameraPosition.y = hit.point.y + kAboveFloor;
    }
    // Turns off the wall response only; the floor lift above still applies during an action.
    if (!CollisionEnabled) onWallCollision = false;
}

} // namespace game
