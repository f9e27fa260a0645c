/*
 * Combines look input with the weapons' kick, offset and sway into one view per frame. Input and
 * weapon calls only store values; lateUpdate takes in outside turns, adds the look input, decays
 * the offsets, computes the sway and then writes the transforms. pitch_ and yaw_ hold the aim
 * alone, while lastView_ holds the whole view so that rotationDif can report its change.
 */
#include "platform/weaponkit/LookMoveController.h"

#include "platform/core/Clock.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/weaponkit/CharacterBody.h"

#include <algorithm>
#include <cmath>

namespace fl {
namespace {
// Counted in frames, not seconds: a kick of 10 leaves 9.5, then 9.025.
constexpr float kStunDecay = 1.0f / 20.0f;  // of the kick left, per frame
constexpr float kForceDecay = 1.0f / 10.0f; // of the offset left, per frame

// Pitch in (-180, 180] from a camera's local Euler x in [0, 360).
float signedDegrees(float d) { return d > 180.0f ? d - 360.0f : d; }
} // namespace

// Writing yaw or pitch goes through setView, so the view jumps at once and pitch is clamped.
// Writing swayFactor sets only the target, so reading it back gives the old factor until
// lateUpdate has eased it.
void LookMoveController::describe(Describe<LookMoveController>& d) {
    d.field("viewCamera", &LookMoveController::viewCamera)
     .field("weaponCamera", &LookMoveController::weaponCamera)
     .field("lookSpeed", &LookMoveController::lookSpeed)
     .field("lookSensitivity", &LookMoveController::lookSensitivity)
     .field("invertLook", &LookMoveController::invertLook)
     .field("pitchLimit", &LookMoveController::pitchLimit)
     .field("noiseAmount", &LookMoveController::noiseAmount)
     .field("noiseSpeed", &LookMoveController::noiseSpeed)
     .field("breathRate", &LookMoveController::breathRate)
     .field("sensitivityXMult", &LookMoveController::sensitivityXMult)
     .field("sensitivityYMult", &LookMoveController::sensitivityYMult)
     .field("Noise", &LookMoveController::Noise)
     .field("rotationDif", &LookMoveController::rotationDif)
     .field("direction", &LookMoveController::direction)
     .field("mouseDirection", &LookMoveController::mouseDirection)
     .property<float>("yaw", [](const LookMoveController& c) { return c.yaw(); },
                      [](LookMoveController& c, float v) { c.setView(c.pitch(), v); })
     .property<float>("pitch", [](const LookMoveController& c) { return c.pitch(); },
                      [](LookMoveController& c, float v) { c.setView(v, c.yaw()); })
     .property<float>("swayFactor", [](const LookMoveController& c) { return c.swayFactor(); },
                      [](LookMoveController& c, float v) { c.Holdbreath(v); })
     .op("Stun", &LookMoveController::Stun)
     .op("HideGun", &LookMoveController::HideGun)
     .op("Holdbreath", &LookMoveController::Holdbreath);
}

void LookMoveController::awake() { body_.reset(getComponent<CharacterBody>()); }

void LookMoveController::start() {
    // The view starts where the scene (or a start marker) put it.
    yaw_ = transform().eulerAngles().y;
    // A camera tilted up 10 degrees reads 350 and becomes -10; unconverted, it would be clamped to
    // the downward limit.
    if (GameObject* cam = viewCamera.get()) pitch_ = signedDegrees(cam->transform().localEulerAngles().x);
    lastView_ = {pitch_, yaw_, 0.0f};
}

void LookMoveController::setView(float pitchDegrees, float yawDegrees) {
    pitch_ = std::clamp(pitchDegrees, -pitchLimit, pitchLimit);
    yaw_ = yawDegrees;
    applyView();
    // Moves the reference along, so the jump does not show up in rotationDif as a turn.
    lastView_ = {pitch_, yaw_, 0.0f};
}

void LookMoveController::HideGun(bool visible) {
    if (GameObject* o = weaponCamera.get())
        if (auto* cam = o->getComponent<Camera>()) cam->setEnabled(visible);
}

void LookMoveController::Move(const Vec3& input) {
    direction = input;
    if (CharacterBody* b = body_.get()) b->Move(input);
}

void LookMoveController::lateUpdate() {
    // A body turned by someone else (placed at a start marker, a cut scene)
    // keeps the heading it was given.
    const float heading = transform().eulerAngles().y;
    // Wrapping handles the step past 360: from yaw_ 350 to heading 10 is -340, which becomes a
    // turn of 20. The small tolerance ignores rounding in the angle read back.
    if (const float turned = signedDegrees(math::wrapDegrees(heading - yaw_)); std::abs(turned) > 0.01f) {
        yaw_ = heading;
        lastView_.y += turned; // a placement is no turn of the view
    }
    // A paused game (time scale 0) does not turn.
    if (Time::timeScale() > 0.0f) {
        const float speed = lookSpeed * lookSensitivity;
        // No dt here, as mouseDirection is already this frame's amount: 0.1 at speed 25 turns 2.5
        // degrees.
        yaw_ = math::wrapDegrees(yaw_ + mouseDirection.x * speed * sensitivityXMult);
        const float up = mouseDirection.y * speed * sensitivityYMult * (invertLook ? -1.0f : 1.0f);
        // Subtracted because positive pitch looks down. Only the aim is limited; kick, sway and
        // offset are added later.
        pitch_ = std::clamp(pitch_ - up, -pitchLimit, pitchLimit);
    }
    stun_ -= stun_ * kStunDecay;
    force_ -= force_ * kForceDecay;

    const float dt = Time::deltaTime();
    // At rate 2, going from 1 to 0 takes half a second of game time.
    breath_ = math::moveTowards(breath_, breathTarget_, breathRate * dt);
    if (Noise) {
        // Two slow, unrelated waves a side: a wander that never repeats
        // quickly enough to be learnt.
        const float t = static_cast<float>(Time::time()) * noiseSpeed;
        const float a = noiseAmount * breath_;
        // The weights add up to 1, so sway stays within noiseAmount times breath_ on each axis.
        sway_ = {a * (0.6f * std::sin(t * 1.3f) + 0.4f * std::sin(t * 2.9f + 1.0f)),
                 a * (0.6f * std::sin(t * 0.9f + 2.0f) + 0.4f * std::sin(t * 2.3f)), 0.0f};
    } else {
        sway_ = {0, 0, 0};
    }
    applyView();
    // Must match the sums in applyView, or rotationDif would describe a view that was not shown.
    const Vec3 view{pitch_ - stun_ + sway_.x + force_.x, yaw_ + sway_.y + force_.y, force_.z};
    rotationDif = {signedDegrees(math::wrapDegrees(view.x - lastView_.x)),
                   signedDegrees(math::wrapDegrees(view.y - lastView_.y)), view.z - lastView_.z};
    lastView_ = view;
    // Reset only after the sway is computed, so a false written earlier still counts for this
    // frame.
    Noise = true;
}

// The body takes only the aimed yaw and stays upright; sway and offset go to the camera, so they
// neither steer the walk nor look like an outside turn to lateUpdate.
void LookMoveController::applyView() {
    transform().setEulerAngles({0.0f, yaw_, 0.0f});
    if (GameObject* cam = viewCamera.get())
        cam->transform().setLocalEulerAngles({pitch_ - stun_ + sway_.x + force_.x, sway_.y + force_.y, force_.z});
}

} // namespace fl
