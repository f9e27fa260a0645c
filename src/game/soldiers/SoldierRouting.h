#pragma once
// Reaching the soldier component of a kind on an object: the one place
// that maps a kind to EnemyAI, EnemyAICrouch or EnemyAIPOSChanger, used by
// the detection volumes, the hit receivers and the sniper projectile.
// Every call returns false, doing nothing, when the object has no soldier
// component of that kind.
#include "game/soldiers/SoldierKind.h"

namespace fl {
class GameObject;
}

namespace game {

enum class SoldierSearch {
    OwnObject,    // only the object itself
    OrAncestors,  // the object, failing that its nearest ancestor with one
};

// Damage(amount) on the soldier.
bool damageSoldier(fl::GameObject& object, SoldierKind kind, int amount, SoldierSearch search = SoldierSearch::OwnObject);

// changeAnimatorBool(name, state) on the soldier.
bool setSoldierAnimatorBool(fl::GameObject& object, SoldierKind kind, const char* name, bool state,
                            SoldierSearch search = SoldierSearch::OwnObject);

// Alerts the soldier: its "playerDetected" animation parameter, then its
// playerDetected and alertCheck flags; its next update takes the alert in.
bool alertSoldier(fl::GameObject& object, SoldierKind kind, SoldierSearch search = SoldierSearch::OwnObject);

} // namespace game
