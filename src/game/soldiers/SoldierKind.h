#pragma once
// The three kinds of enemy soldier and the tags that name them. Detection
// volumes, hit zones and bullets tell the kinds apart by the tag of the
// object they meet: bodies "Enemy", "EnemyCrouch", "EnemyPosChanger";
// heads "HeadShot", "HeadShotCrouch", "HeadShotPosChanger". Tags are exact
// and case-sensitive.
#include <optional>
#include <string_view>

namespace game {

enum class SoldierKind { Standing, Crouch, PosChanger };

// The kind a body tag names, or none.
std::optional<SoldierKind> bodyKindOf(std::string_view tag);
// The kind a head tag names, or none.
std::optional<SoldierKind> headKindOf(std::string_view tag);

} // namespace game
