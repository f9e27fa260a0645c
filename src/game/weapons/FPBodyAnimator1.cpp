/*
 * Fits the first-person player's body and view to each other every frame and gives the body
 * materials that match the player's state. After the base class's own update, lateUpdate moves the
 * body towards the view, sets the view at the head, and only then resolves the view's collision.
 * Materials take a separate path: an event requests a refresh, and the list is chosen when the
 * frame ends. The const methods read cached component references without searching, so lateUpdate
 * fills those first.
 */
#include "game/weapons/FPBodyAnimator1.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/fpkit/FPBodyRenderer.h"
#include "platform/fpkit/FPPlayerCamera.h"
#include "platform/fpkit/FPPlayerController.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/fpkit/FPPlayerShooter.h"
#include "platform/fpkit/FPPlayerWeapon.h"
#include "platform/fpkit/WeaponHandler.h"
#include "platform/reflect/Registry.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

bool nameHas(const std::string& name, const char* word) {
    // Only the name is lowered, so `word` must be given in lower case. The unsigned char matters:
    // std::tolower is undefined for the negative values a plain char can hold.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

float smoothStep01(float t) {
    // The slope is zero at both ends, so the slide starts and stops without a jerk: 0.25 gives
    // 0.156, 0.5 gives 0.5, anything above 1 gives 1.
    t = fl::math::clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void FPBodyAnimator1::describe(fl::Describe<FPBodyAnimator1>& d) {
    d.inherit<fl::FPBodyAnimator>()
     .field("EyeOffset", &FPBodyAnimator1::EyeOffset)
     .field("LookDownZoomFactor", &FPBodyAnimator1::LookDownZoomFactor)
     .field("LookDownForwardOffset", &FPBodyAnimator1::LookDownForwardOffset)
     .field("ShowUnarmedArms", &FPBodyAnimator1::ShowUnarmedArms)
     .field("InvisibleMaterial", &FPBodyAnimator1::InvisibleMaterial)
     .op("RefreshMaterials", &FPBodyAnimator1::RefreshMaterials);
}

fl::FPPlayerShooter* FPBodyAnimator1::currentShooter() const { return m_CurrentShooter.get(); }

fl::FPPlayerController* FPBodyAnimator1::FPController() {
    if (!m_FPController) m_FPController.reset(transform().root().gameObject().getComponent<fl::FPPlayerController>());
    return m_FPController.get();
}

fl::FPPlayerCamera* FPBodyAnimator1::FPCamera() {
    if (!m_FPCamera)
        m_FPCamera.reset(transform().root().gameObject().getComponentInChildren<fl::FPPlayerCamera>(true));
    return m_FPCamera.get();
}

void FPBodyAnimator1::awake() {
    fl::FPBodyAnimator::awake();
    weaponHandler_.reset(transform().root().gameObject().getComponentInChildren<fl::WeaponHandler>(true));
    // The lists copy the renderer's own materials, so they are built before a refresh can replace
    // those with invisible ones.
    buildMaterialLists();
    if (fl::FPPlayerCamera* camera = FPCamera()) {
        // The animator runs the view's collision itself, after placing it.
        camera->EnableCollision = false;
        camera->FirstPerson = true;
    }
    if (fl::FPPlayerEventHandler* p = player()) p->IsFirstPerson.set(true);
}

void FPBodyAnimator1::onEnable() {
    fl::FPBodyAnimator::onEnable();
    RefreshMaterials();
}

// --- materials ---

void FPBodyAnimator1::buildMaterialLists() {
    if (!hasInvisibleMaterial()) {
        fl::log::warning("Warning () No invisible material has been set.");
        return;
    }
    const fl::FPBodyRenderer* body = renderer();
    const std::vector<fl::Material> own = body ? body->materials() : std::vector<fl::Material>{};
    m_ThirdPersonMaterials = own;
    m_FirstPersonMaterials.clear();
    m_FirstPersonWithArmsMaterials.clear();
    // Each list keeps one entry per material slot, in slot order. Slots named Head, Forearm_L and
    // Torso become invisible, invisible, Torso in the first-person list, and invisible, Forearm_L,
    // Torso in the one with arms.
    m_InvisiblePersonMaterials.assign(own.size(), InvisibleMaterial);
    for (const fl::Material& m : own) {
        const bool head = nameHas(m.name, "head");
        const bool arm = nameHas(m.name, "arm");
        m_FirstPersonMaterials.push_back(head || arm ? InvisibleMaterial : m);
        m_FirstPersonWithArmsMaterials.push_back(head ? InvisibleMaterial : m);
    }
    listsBuilt_ = true;
    RefreshMaterials();
}

// Waiting for the end of the frame lets the choice use the state the frame finished with. Several
// requests in one frame each run a routine and arrive at the same list.
void FPBodyAnimator1::RefreshMaterials() { startRoutine(refreshAtEndOfFrame()); }

fl::Routine FPBodyAnimator1::refreshAtEndOfFrame() {
    co_await fl::endOfFrame();
    applyMaterials();
}

void FPBodyAnimator1::applyMaterials() {
    if (!hasInvisibleMaterial()) {
        fl::log::warning("Warning (", description(),
                         ") No invisible material has been set. Head and arms will look buggy in first person.");
        return;
    }
    const fl::FPPlayerEventHandler* p = player();
    const std::vector<fl::Material>* chosen = &m_ThirdPersonMaterials;
    appliedList_ = "third person";
    if (firstPerson()) {
        // Dead or climbing outranks the weapon. Otherwise, with ShowUnarmedArms on, index 0 keeps
        // the arms and index 2 hides them; with it off, both hide them. Without a player the body
        // counts as alive and unarmed.
        const bool hidden = p && (p->Dead.active() || p->Climb.active());
        const int weapon = p ? p->CurrentWeaponIndex.get() : 0;
        if (hidden) {
            chosen = &m_InvisiblePersonMaterials;
            appliedList_ = "invisible";
        } else if (!ShowUnarmedArms || weapon > 0) {
            chosen = &m_FirstPersonMaterials;
            appliedList_ = "first person";
        } else {
            chosen = &m_FirstPersonWithArmsMaterials;
            appliedList_ = "first person with arms";
        }
    }
    // If InvisibleMaterial is first set after awake, the check at the top passes while the lists
    // are still empty; the flag then keeps an empty set from the renderer.
    if (listsBuilt_)
        if (fl::FPBodyRenderer* body = renderer()) body->setMaterials(*chosen);
}

void FPBodyAnimator1::onMessageToggle3rdPerson() { RefreshMaterials(); }
void FPBodyAnimator1::onStartClimb() { RefreshMaterials(); }
void FPBodyAnimator1::onStopClimb() { RefreshMaterials(); }
void FPBodyAnimator1::onStartDead() { RefreshMaterials(); }
void FPBodyAnimator1::onStopSetWeapon() { RefreshMaterials(); }

// --- answers ---

bool FPBodyAnimator1::firstPerson() const {
    const fl::FPPlayerEventHandler* p = player();
    return !p || !p->IsFirstPerson.bound() || p->IsFirstPerson.get();
}

float FPBodyAnimator1::pitch() const {
    const fl::FPPlayerEventHandler* p = player();
    return p ? p->Rotation.get().x : 0.0f;
}

bool FPBodyAnimator1::getGrounded() const {
    // Reads the cached reference only, so the answer is false until the controller has been looked
    // up.
    const fl::FPPlayerController* c = m_FPController.get();
    return c && c->Grounded();
}

bool FPBodyAnimator1::isMoving() const {
    const fl::FPPlayerEventHandler* p = player();
    if (!p) return false;
    fl::Vec3 throttle = p->MotorThrottle.get();
    throttle.y = 0.0f;
    return glm::length(throttle) > 0.01f;
}

fl::Vec3 FPBodyAnimator1::getLookPoint() const {
    const fl::FPPlayerCamera* camera = m_FPCamera.get();
    return camera ? camera->lookPoint() : fl::FPBodyAnimator::getLookPoint();
}

// --- every frame ---

void FPBodyAnimator1::lateUpdate() {
    // These two calls only fill the cached references, so that getGrounded and getLookPoint can
    // answer during the base update.
    FPController();
    FPCamera();
    fl::FPBodyAnimator::lateUpdate();
    if (fl::Time::timeScale() == 0.0f) return;
    if (firstPerson()) {
        placeBody();
        placeCamera();
        limitPitch();
        cameraCollision();
    } else if (fl::FPPlayerCamera* camera = m_FPCamera.get()) {
        camera->DoCameraCollision();
    }
    updateFirePosition();
}

void FPBodyAnimator1::placeBody() {
    const fl::FPPlayerController* controller = m_FPController.get();
    const fl::FPPlayerEventHandler* p = player();
    if (!controller || !p) return;
    fl::Transform& body = transform();
    fl::Vec3 position = controller->SmoothPosition() - fl::Vec3(0, controller->SkinWidth(), 0);
    // The body goes to its unshifted position first, because the gap between head and view is
    // measured from there below. Measured from last frame's shifted place, the gap would come out
    // wrong.
    body.setPosition(position);
    const bool climbing = p->Climb.active();
    if (!firstPerson() || climbing) {
        fl::Vec3 local = body.localPosition();
        local.z = 0.0f;
        body.setLocalPosition(local);
    } else if (const fl::Transform* head = headBone()) {
        const fl::FPPlayerCamera* camera = m_FPCamera.get();
        const fl::Vec3 cameraPosition = camera ? camera->transform().position() : head->position();
        const fl::Vec3 target = position + (cameraPosition - head->position());
        // The share of the gap the body closes: 1 when level or looking up, 0.5 at 30 degrees
        // down, 0 from 60 degrees on.
        const float t = fl::math::clamp01(1.0f - std::max(0.0f, pitch()) / kBodyStaysPitch);
        body.setPosition(glm::mix(position, target, t));
    } else {
        fl::log::warning("Warning (", description(), ") No headlookbones have been assigned!");
    }
    if (climbing) body.setLocalPosition(body.localPosition() + ClimbOffset);
}

void FPBodyAnimator1::placeCamera() {
    fl::FPPlayerCamera* camera = m_FPCamera.get();
    const fl::Transform* head = headBone();
    const fl::FPPlayerEventHandler* p = player();
    // Without a head the view keeps the eye height the camera gave it.
    if (!camera || !head || !p) return;
    fl::Transform& view = camera->transform();
    view.setPosition(head->position());
    // The effect is full 45 degrees past the start, at 90. At 67.5 degrees the ratio is 0.5, so
    // the default fields slide the view 0.025 m and widen it by 7.5 degrees.
    const float a = smoothStep01(std::max(0.0f, (pitch() - kLookDownStart) / kLookDownStart));
    fl::Vec3 local = view.localPosition();
    local.z += a * (p->Crouch.active() ? 0.0f : LookDownForwardOffset);
    // Subtracted, so the default offset raises the view by 0.08 and moves it forward by 0.1 in its
    // parent's space.
    local -= EyeOffset;
    view.setLocalPosition(local);
    camera->ZoomOffset = -(a * LookDownZoomFactor);
    camera->RefreshZoom();
}

void FPBodyAnimator1::limitPitch() {
    fl::FPPlayerEventHandler* p = player();
    if (!p || p->CurrentWeaponType.get() != fl::FPPlayerWeapon::Melee || !p->Attack.active()) return;
    const fl::Vec2 rotation = p->Rotation.get();
    if (rotation.x > kMeleePitchLimit) p->Rotation.set({kMeleePitchLimit, rotation.y});
}

void FPBodyAnimator1::cameraCollision() {
    fl::FPPlayerCamera* camera = m_FPCamera.get();
    if (!camera) return;
    camera->DoCameraCollision();
    const fl::Vec3 push = camera->CollisionVector();
    // The body takes the same push as the view, so the head stays with it when an obstacle moves
    // the view.
    if (push != fl::Vec3(0)) transform().setPosition(transform().position() + push);
}

void FPBodyAnimator1::updateFirePosition() {
    // The shooter is kept while it is active and looked up again once it is gone or disabled, for
    // example after a weapon change. With no shooter in hand, no fire position is written.
    const fl::FPPlayerShooter* known = m_CurrentShooter.get();
    if (!known || !known->isActiveAndEnabled()) {
        m_CurrentShooter.reset();
        if (const fl::WeaponHandler* handler = weaponHandler_.get())
            if (const fl::FPPlayerWeapon* weapon = handler->CurrentWeapon())
                m_CurrentShooter.reset(weapon->gameObject().getComponentInChildren<fl::FPPlayerShooter>());
    }
    fl::FPPlayerShooter* shooter = m_CurrentShooter.get();
    if (!shooter) return;
    if (const fl::GameObject* spawn = shooter->ProjectileSpawnPoint.get())
        shooter->FirePosition = spawn->transform().position();
}

} // namespace game
