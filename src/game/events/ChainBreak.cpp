#include "game/events/ChainBreak.h"

#include "game/state/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

namespace game {

void ChainBreak::describe(fl::Describe<ChainBreak>&) {}

void ChainBreak::onJointBreak(float breakForce) {
    GameConstants::isLevelFail = true;
    fl::log::info("chain broke: ", breakForce);
}

} // namespace game
