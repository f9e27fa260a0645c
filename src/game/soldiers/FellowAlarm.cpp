/*
 * Walks the fellows in list order, raising each one's flag before making its call; an empty list
 * does nothing, and a duplicate is called twice.
 */
#include "game/soldiers/FellowAlarm.h"

#include "game/soldiers/ColliderDetection.h"

namespace game {

void soundFellowAlarm(const std::vector<fl::Ref<fl::GameObject>>& fellows) {
    for (const auto& fellow : fellows) {
        fl::GameObject* f = fellow.get();
        if (!f) continue;
        auto* detection = f->getComponent<ColliderDetection>();
        if (!detection) continue;
        detection->fellowEnemies = true;
        detection->fellowEnemyCalled();
    }
}

} // namespace game
