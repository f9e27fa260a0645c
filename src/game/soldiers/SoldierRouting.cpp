/*
 * Carries damage, animation and alert calls to whichever of three soldier classes a kind stands
 * for. Each public function wraps its action in a generic lambda, and withSoldier picks the class,
 * looks the component up and runs the lambda on it. The result tells only whether a component was
 * found, not what the action did to it.
 */
#include "game/soldiers/SoldierRouting.h"

#include "game/soldiers/EnemyAI.h"
#include "game/soldiers/EnemyAICrouch.h"
#include "game/soldiers/EnemyAIPOSChanger.h"
#include "platform/core/GameObject.h"

namespace game {
namespace {

template <class S>
S* find(fl::GameObject& object, SoldierSearch search) {
    return search == SoldierSearch::OwnObject ? object.getComponent<S>() : object.getComponentInParent<S>();
}

// Runs `fn` on the soldier component of `kind`; false when there is none.
template <class Fn>
bool withSoldier(fl::GameObject& object, SoldierKind kind, SoldierSearch search, Fn&& fn) {
    // The lambda is compiled for all three classes, so each must offer the members it uses; a new
    // kind needs its own case here.
    switch (kind) {
    case SoldierKind::Standing:
        if (auto* s = find<EnemyAI>(object, search)) { fn(*s); return true; }
        return false;
    case SoldierKind::Crouch:
        if (auto* s = find<EnemyAICrouch>(object, search)) { fn(*s); return true; }
        return false;
    case SoldierKind::PosChanger:
        if (auto* s = find<EnemyAIPOSChanger>(object, search)) { fn(*s); return true; }
        return false;
    }
    // Reached only by a value outside the enumeration; it counts as no soldier found.
    return false;
}

} // namespace

bool damageSoldier(fl::GameObject& object, SoldierKind kind, int amount, SoldierSearch search) {
    return withSoldier(object, kind, search, [amount](auto& s) { s.Damage(amount); });
}

bool setSoldierAnimatorBool(fl::GameObject& object, SoldierKind kind, const char* name, bool state,
                            SoldierSearch search) {
    return withSoldier(object, kind, search, [name, state](auto& s) { s.changeAnimatorBool(name, state); });
}

// Writes the flags directly and can be repeated: a second alert sets the same values again.
bool alertSoldier(fl::GameObject& object, SoldierKind kind, SoldierSearch search) {
    return withSoldier(object, kind, search, [](auto& s) {
        s.changeAnimatorBool("playerDetected", true);
        s.playerDetected = true;
        s.alertCheck = true;
    });
}

} // namespace game
