/*
 * Runs the late-frame sequence of a body that follows the player, leaving the actual placing to
 * overrides. awake finds the event handler that onEnable registers with and onDisable leaves;
 * without one, lateUpdate does nothing. The handler's callbacks land in virtual methods, so a
 * subclass reacts by overriding them and need not bind again. headBone feeds both the look point
 * and the stored head point.
 */
#include "platform/fpkit/FPBodyAnimator.h"

#include "platform/core/Clock.h"
#include "platform/fpkit/FPBodyRenderer.h"
#include "platform/fpkit/FPPlayerEventHandler.h"
#include "platform/reflect/Registry.h"

namespace fl {

void FPBodyAnimator::describe(Describe<FPBodyAnimator>& d) {
    d.field("Renderer", &FPBodyAnimator::Renderer)
     .field("HeadLookBones", &FPBodyAnimator::HeadLookBones)
     .field("ClimbOffset", &FPBodyAnimator::ClimbOffset)
     .field("ShowDebug", &FPBodyAnimator::ShowDebug)
     .field("DebugLookTarget", &FPBodyAnimator::DebugLookTarget)
     .field("DebugArrow", &FPBodyAnimator::DebugArrow);
}

FPPlayerEventHandler* FPBodyAnimator::player() const { return player_.get(); }
FPBodyRenderer* FPBodyAnimator::renderer() const { return Renderer.get(); }

std::string FPBodyAnimator::description() const { return typeName() + " (" + gameObject().name() + ")"; }

void FPBodyAnimator::awake() {
    // Searched from the root, since the handler need not sit at or below the body.
    player_.reset(transform().root().gameObject().getComponentInChildren<FPPlayerEventHandler>(true));
    if (!Renderer) Renderer.reset(gameObject().getComponentInChildren<FPBodyRenderer>(true));
}

void FPBodyAnimator::onEnable() {
    FPPlayerEventHandler* p = player();
    if (!p) return;
    // These lambdas hold a bare this, so they must not outlive the component; onDisable removes
    // them by the same owner pointer.
    p->CameraToggle3rdPerson.bind(this, [this] { onMessageToggle3rdPerson(); });
    p->Climb.onStart(this, [this] { onStartClimb(); });
    p->Climb.onStop(this, [this] { onStopClimb(); });
    p->Dead.onStart(this, [this] { onStartDead(); });
    p->SetWeapon.onStop(this, [this] { onStopSetWeapon(); });
    p->LookPoint.bind(this, [this] { return getLookPoint(); });
}

void FPBodyAnimator::onDisable() {
    if (FPPlayerEventHandler* p = player()) p->unregister(this);
}

Transform* FPBodyAnimator::headBone() const {
    if (HeadLookBones.empty()) return nullptr;
    GameObject* o = HeadLookBones.front().get();
    return o ? &o->transform() : nullptr;
}

bool FPBodyAnimator::isValid() const { return player() != nullptr; }

Vec3 FPBodyAnimator::getLookPoint() const {
    const Transform* head = headBone();
    const Transform& from = head ? *head : transform();
    // Without a head bone the body's own transform serves. From (0, 1.6, 0) facing +z the result
    // is (0, 1.6, 100).
    return from.position() + from.forward() * 100.0f;
}

void FPBodyAnimator::lateUpdate() {
    if (Time::timeScale() == 0.0f || !isValid()) return;
    // Placing and turning come before the debug objects and the head point, so both use this
    // frame's pose.
    placeBody();
    grounded_ = getGrounded();
    turnBody();
    updateDebugInfo();
    // With no head bone the previous head point stays.
    if (const Transform* head = headBone()) headPoint_ = head->position();
}

void FPBodyAnimator::turnBody() {
    const FPPlayerEventHandler* p = player();
    if (!p || !p->Rotation.bound()) return;
    // Only yaw is passed on, so looking up or down does not tilt the body.
    transform().setRotation(math::fromEuler({0, p->Rotation.get().y, 0}));
}

void FPBodyAnimator::updateDebugInfo() {
    GameObject* target = DebugLookTarget.get();
    GameObject* arrow = DebugArrow.get();
    if (!ShowDebug) {
        if (target) target->setActive(false);
        if (arrow) arrow->setActive(false);
        return;
    }
    const Vec3 look = getLookPoint();
    if (target) {
        target->setActive(true);
        target->transform().setPosition(look);
    }
    if (arrow) {
        arrow->setActive(true);
        arrow->transform().lookAt(look);
    }
}

} // namespace fl
