/*
 * Maps tags to soldier kinds by exact comparison, with separate tables for bodies and heads:
 * "HeadShot" gives Standing from headKindOf but nothing from bodyKindOf, so callers must handle an
 * empty result.
 */
#include "game/soldiers/SoldierKind.h"

namespace game {

std::optional<SoldierKind> bodyKindOf(std::string_view tag) {
    if (tag == "Enemy") return SoldierKind::Standing;
    if (tag == "EnemyCrouch") return SoldierKind::Crouch;
    if (tag == "EnemyPosChanger") return SoldierKind::PosChanger;
    return std::nullopt;
}

std::optional<SoldierKind> headKindOf(std::string_view tag) {
    if (tag == "HeadShot") return SoldierKind::Standing;
    if (tag == "HeadShotCrouch") return SoldierKind::Crouch;
    if (tag == "HeadShotPosChanger") return SoldierKind::PosChanger;
    return std::nullopt;
}

} // namespace game
