#pragma once
// The fellow alarm of an alerted soldier: for each listed object in order,
// arm its ColliderDetection (fellowEnemies) and call its
// fellowEnemyCalled(), which alerts that soldier. Entries that are gone or
// carry no ColliderDetection are skipped.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

namespace game {

void soundFellowAlarm(const std::vector<fl::Ref<fl::GameObject>>& fellows);

} // namespace game
