/*
 * Turns a broken joint into a failed mission through the shared GameConstants flag.
 */
#include "game/events/ChainBreak.h"

#include "game/mission/GamePlayManager.h"
#include "game/state/GameConstants.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"

namespace game {

void ChainBreak::describe(fl::Describe<ChainBreak>&) {}

void ChainBreak::onJointBreak(float breakForce) {
    GameConstants::isLevelFail = true;
    // Without a manager in the scene the mission still fails; only the cause text is skipped.
    if (GamePlayManager* gpm = GamePlayManager::inScene(gameObject().world())) gpm->failCause = "The chain broke.";
    fl::log::info("chain broke: ", breakForce);
}

} // namespace game
