/*
 * Drives the player's view from values on the event handler and publishes its own rotation, person
 * mode and look point there. Each update turns, places, zooms and then collides, in that order,
 * because the collision check needs the final direction and offset. pitch_ and yaw_ hold the
 * rotation, and the transforms are written from them. fov_ holds the eased field of view without
 * ZoomOffset.
 */
#include "platform/fpkit/FPPlayerCamera.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/fpkit/FPPlayerWeapon.h"
#include "platform/fpkit/WeaponHandler.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace fl {
namespace {
constexpr int kLocalPlayerLayer = 30;
constexpr float kWallGap = 0.15f; // m kept between the view and a wall

// Clears the bits of layers 2 and 30, so neither the collision ray nor the look point ray hits
// objects there.
LayerMask viewRayMask() { return ~(LayerMask(1) << 2) & ~(LayerMask(1) << kLocalPlayerLayer); }
} // namespace

void FPPlayerCamera::describe(Describe<FPPlayerCamera>& d) {
    d.field("PositionOffset", &FPPlayerCamera::PositionOffset)
     .field("ThirdPersonOffset", &FPPlayerCamera::ThirdPersonOffset)
     .field("PitchLimit", &FPPlayerCamera::PitchLimit)
     .field("FieldOfView", &FPPlayerCamera::FieldOfView)
     .field("ZoomSpeed", &FPPlayerCamera::ZoomSpeed)
     .field("EnableCollision", &FPPlayerCamera::EnableCollision)
     .field("LookRange", &FPPlayerCamera::LookRange)
     .field("ZoomOffset", &FPPlayerCamera::ZoomOffset)
     .field("FirstPerson", &FPPlayerCamera::FirstPerson)
     .property<float>("CurrentFieldOfView", [](const FPPlayerCamera& c) { return c.currentFieldOfView(); },
                      [](FPPlayerCamera&, float) {});
}

void FPPlayerCamera::awake() {
    GameObject& root = transform().root().gameObject();
    player_.reset(root.getComponentInChildren<FPPlayerEventHandler>(true));
    weapons_.reset(root.getComponentInChildren<WeaponHandler>(true));
    camera_.reset(getComponent<Camera>());
    fov_ = FieldOfView;
    const Vec3 e = math::toEuler(transform().rotation());
    // Euler angles may come back as 0 to 360, while PitchLimit is signed: 350 must become -10, or
    // the clamp would turn a slight look up into the lowest look down.
    setRotation({e.x > 180.0f ? e.x - 360.0f : e.x, e.y});
}

void FPPlayerCamera::onEnable() {
    FPPlayerEventHandler* p = player_.get();
    if (!p) return;
    // Rotation set through the handler goes through setRotation, so it gets the same clamp and
    // wrap as look input.
    p->Rotation.bind(this, [this] { return rotation(); }, [this](const Vec2& r) { setRotation(r); });
    p->IsFirstPerson.bind(this, [this] { return FirstPerson; }, [this](const bool& on) { FirstPerson = on; });
    p->LookPoint.bind(this, [this] { return lookPoint(); });
    p->CameraToggle3rdPerson.bind(this, [this] { FirstPerson = !FirstPerson; });
}

void FPPlayerCamera::onDisable() {
    if (FPPlayerEventHandler* p = player_.get()) p->unregister(this);
}

void FPPlayerCamera::setRotation(const Vec2& pitchYaw) {
    pitch_ = std::clamp(pitchYaw.x, PitchLimit.x, PitchLimit.y);
    yaw_ = math::wrapDegrees(pitchYaw.y);
    applyRotation();
}

void FPPlayerCamera::applyRotation() {
    Transform& root = transform().root();
    // When the view is itself the root, the local rotation below would overwrite the yaw, so this
    // step is skipped.
    if (&root != &transform()) root.setRotation(math::fromEuler({0, yaw_, 0}));
    transform().setLocalRotation(math::fromEuler({pitch_, 0, 0}));
}

float FPPlayerCamera::targetFieldOfView() const {
    const FPPlayerEventHandler* p = player_.get();
    const WeaponHandler* w = weapons_.get();
    // The weapon's zoom applies only while Zoom is active and a weapon is in hand; otherwise the
    // normal field of view is the target.
    if (p && p->Zoom.active() && w)
        if (const FPPlayerWeapon* weapon = w->CurrentWeapon()) return weapon->ZoomFieldOfView;
    return FieldOfView;
}

void FPPlayerCamera::RefreshZoom() {
    // The offset is added on the way out and not stored in fov_, so repeated calls do not add it
    // up.
    if (Camera* c = camera_.get()) c->fieldOfView = std::clamp(fov_ + ZoomOffset, 1.0f, 179.0f);
}

void FPPlayerCamera::update() {
    if (FPPlayerEventHandler* p = player_.get()) {
        const Vec2 look = p->InputSmoothLook.get();
        if (look.x != 0.0f || look.y != 0.0f) setRotation({pitch_ + look.y, yaw_ + look.x});
    }
    // Starting again from the full offset undoes the last frame's collision push, so the view
    // returns once the wall is gone.
    transform().setLocalPosition(FirstPerson ? PositionOffset : ThirdPersonOffset);
    const float dt = Time::deltaTime();
    // The power makes the easing independent of frame rate. With ZoomSpeed 0.25, a 1/60 s frame
    // covers 0.25 of the way and a 1/30 s frame 1 - 0.75 * 0.75 = 0.4375.
    const float share = 1.0f - std::pow(1.0f - math::clamp01(ZoomSpeed), dt * 60.0f);
    fov_ = math::lerp(fov_, targetFieldOfView(), share);
    RefreshZoom();
    collisionVector_ = Vec3(0);
    if (EnableCollision) DoCameraCollision();
}

void FPPlayerCamera::DoCameraCollision() {
    collisionVector_ = Vec3(0);
    Transform& root = transform().root();
    const Vec3 head = root.position() + Vec3(0, PositionOffset.y, 0);
    const Vec3 view = transform().position();
    const Vec3 toView = view - head;
    const float distance = glm::length(toView);
    // A view sitting at the head point has no direction to test, and dividing by its distance
    // would fail.
    if (distance < 1e-3f) return;
    RaycastHit hit;
    // The ray runs kWallGap past the view, so a wall just behind it counts too.
    if (!Physics::raycast(head, toView / distance, distance + kWallGap, hit, viewRayMask(), QueryTriggers::Ignore))
        return;
    if (hit.collider && hit.collider->transform().isChildOf(root)) return;
    // A hit at 2.0 m puts the view 1.85 m from the head; a hit nearer than the gap puts it at the
    // head itself.
    const Vec3 safe = head + toView / distance * std::max(hit.distance - kWallGap, 0.0f);
    collisionVector_ = safe - view;
    transform().setPosition(safe);
}

Vec3 FPPlayerCamera::lookPoint() const {
    const Vec3 from = transform().position();
    const Vec3 ahead = transform().forward();
    RaycastHit hit;
    if (Physics::raycast(from, ahead, LookRange, hit, viewRayMask(), QueryTriggers::Ignore)) return hit.point;
    return from + ahead * LookRange;
}

} // namespace fl
