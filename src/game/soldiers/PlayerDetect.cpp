/*
 * Turns a player's entry into an alert for the soldier this volume belongs to, choosing the
 * soldier class from the volume's own tag. An entry also sets fellowEnemies, the flag that lets
 * fellowEnemyCalled raise the same alert later without the player touching the volume.
 */
#include "game/soldiers/PlayerDetect.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/SoldierBody.h"
#include "game/soldiers/SoldierRouting.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Registry.h"

namespace game {

void PlayerDetect::describe(fl::Describe<PlayerDetect>& d) {
    d.field("gpm", &PlayerDetect::gpm)
     .field("fellowEnemies", &PlayerDetect::fellowEnemies)
     .op("fellowEnemyCalled", &PlayerDetect::fellowEnemyCalled);
}

void PlayerDetect::start() { gpm.reset(GamePlayManager::inScene(gameObject().world())); }

void PlayerDetect::onTriggerEnter(fl::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const auto kind = bodyKindOf(gameObject().tag());
    // A volume whose own tag names no body kind does nothing, not even arm itself.
    if (!kind) return;
    alertSoldier(gameObject(), *kind, SoldierSearch::OrAncestors);
    fellowEnemies = true;
}

void PlayerDetect::fellowEnemyCalled() {
    if (!fellowEnemies) return;
    if (const auto kind = bodyKindOf(gameObject().tag())) alertSoldier(gameObject(), *kind, SoldierSearch::OrAncestors);
}

} // namespace game
