/*
 * Two methods that schedule each other through invoke() keep the "goBack" flag alternating, while
 * the trigger callback works apart from them.
 */
#include "game/events/AnimationSet.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Registry.h"

namespace game {

void AnimationSet::describe(fl::Describe<AnimationSet>& d) {
    d.field("animator", &AnimationSet::animator)
     .field("time", &AnimationSet::time)
     .op("goBack", &AnimationSet::goBack)
     .op("goBackAgain", &AnimationSet::goBackAgain);
}

// The first change comes after a full delay: with 4 s the flag goes on at 4, off at 8 and on again
// at 12.
void AnimationSet::start() { invoke("goBack", time); }

void AnimationSet::goBack() {
    animator->setBool("goBack", true);
    invoke("goBackAgain", time);
}

void AnimationSet::goBackAgain() {
    animator->setBool("goBack", false);
    invoke("goBack", time);
}

void AnimationSet::onTriggerEnter(fl::Collider& other) {
    // Logged before the tag test, so each collider that enters shows up, not just the player's.
    fl::log::info("Obstacles:OnTriggerEnter: other is: ", other.gameObject().name());
    if (gameObject().compareTag("pole") && other.gameObject().compareTag("Player")) animator->setBool("goUp", true);
}

} // namespace game
