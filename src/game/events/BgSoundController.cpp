#include "game/events/BgSoundController.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"

namespace game {

void BgSoundController::describe(fl::Describe<BgSoundController>&) {}

void BgSoundController::awake() {
    if (instance && instance.get() != this) {
        // Switched off first, so that nothing else on the copy wakes (its
        // music would start over for a frame) before it goes at the end of
        // this frame.
        gameObject().setActive(false);
        gameObject().world().destroy(gameObject());
        return;
    }
    instance = this;
    gameObject().world().dontDestroyOnLoad(gameObject());
}

} // namespace game
