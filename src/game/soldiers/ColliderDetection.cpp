/*
 * Turns the player's entry into a soldier's trigger sphere, or a call from a fellow, into an
 * alert. Both ways look up the soldier kind from this object's tag and pass it to alertSoldier().
 */
#include "game/soldiers/ColliderDetection.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/SoldierRouting.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/Registry.h"

namespace game {

void ColliderDetection::describe(fl::Describe<ColliderDetection>& d) {
    d.field("gpm", &ColliderDetection::gpm)
     .field("fellowEnemies", &ColliderDetection::fellowEnemies)
     .op("fellowEnemyCalled", &ColliderDetection::fellowEnemyCalled);
}

void ColliderDetection::onTriggerEnter(fl::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    const auto kind = bodyKindOf(gameObject().tag());
    if (!kind) return;
    alertSoldier(gameObject(), *kind);
    // Reached after the tag checks, so other colliders or an unknown tag leave the sphere on.
    if (auto* volume = getComponent<fl::SphereCollider>()) volume->setEnabled(false);
    fellowEnemies = true;
}

void ColliderDetection::fellowEnemyCalled() {
    // Calls are ignored until fellowEnemies is set, either by onTriggerEnter() or through the
    // scene field.
    if (!fellowEnemies) return;
    if (const auto kind = bodyKindOf(gameObject().tag())) alertSoldier(gameObject(), *kind);
}

} // namespace game
