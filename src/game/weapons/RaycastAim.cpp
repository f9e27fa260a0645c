/*
 * Colours the pistol crosshair each frame by what a ray from fpsCam meets: red for a soldier's
 * body or head tag, green for other objects. Both fpsCam and gpm must be set.
 */
#include "game/weapons/RaycastAim.h"

#include "game/mission/GamePlayManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Image.h"

namespace game {

void RaycastAim::describe(fl::Describe<RaycastAim>& d) {
    d.field("gpm", &RaycastAim::gpm).field("fpsCam", &RaycastAim::fpsCam).field("weaponRange", &RaycastAim::weaponRange);
}

bool RaycastAim::isSoldierTag(const std::string& tag) {
    return tag == "Enemy" || tag == "EnemyCrouch" || tag == "EnemyPosChanger" || tag == "HeadShot" ||
           tag == "HeadShotCrouch" || tag == "HeadShotPosChanger";
}

void RaycastAim::update() {
    const fl::Transform& aim = fpsCam->transform();
    fl::RaycastHit hit;
    // When nothing is in range the crosshair keeps its last sprite, and the controller is not
    // touched.
    if (!fl::Physics::raycast(aim.position(), aim.forward(), weaponRange, hit) || !hit.transform) return;
    GamePlayManager& controller = *gpm;
    const bool onSoldier = isSoldierTag(hit.transform->gameObject().tag());
    controller.pistolAim->setSprite(onSoldier ? controller.pistolAimRed : controller.pistolAimGreen);
}

} // namespace game
