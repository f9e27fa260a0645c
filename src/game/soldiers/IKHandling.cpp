/*
 * Finds the Animator once in start and hands it the target's current position and weight on each
 * pass, so the object needs an Animator and IKTarget must be assigned.
 */
#include "game/soldiers/IKHandling.h"

#include "platform/anim/Animator.h"
#include "platform/reflect/Registry.h"

namespace game {

void IKHandling::describe(fl::Describe<IKHandling>& d) {
    d.field("IKWeight", &IKHandling::IKWeight).field("IKTarget", &IKHandling::IKTarget);
}

void IKHandling::start() { anim.reset(getComponent<fl::Animator>()); }

void IKHandling::onAnimatorIK(int /*layer*/) {
    fl::Animator& animator = *anim;
    animator.setIKPositionWeight(fl::IKGoal::RightHand, IKWeight);
    animator.setIKPosition(fl::IKGoal::RightHand, IKTarget->position());
}

} // namespace game
