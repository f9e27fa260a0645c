/*
 * Enters the state-driven and the clip-driven animation components in the global registry by name.
 */
#include "platform/anim/AnimLibrary.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/reflect/Registry.h"

namespace fl {

void registerAnimLibrary() {
    Registry::global().add<Animator>("Animator");
    Registry::global().add<Animation>("Animation");
}

} // namespace fl
