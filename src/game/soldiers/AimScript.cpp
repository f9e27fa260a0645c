/*
 * Swaps the handgun reticle's sprite according to what a forward ray hits. start() finds the
 * scene's GamePlayManager, which owns the image and both sprites, and update() casts the ray and
 * sets one of them.
 */
#include "game/soldiers/AimScript.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/SoldierBody.h"
#include "game/soldiers/SoldierKind.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Registry.h"
#include "platform/ui/Image.h"

namespace game {

void AimScript::describe(fl::Describe<AimScript>& d) {
    d.field("gpm", &AimScript::gpm)
     .field("Angle", &AimScript::Angle)
     .field("speed", &AimScript::speed)
     .field("Range", &AimScript::Range)
     .field("pointA", &AimScript::pointA)
     .field("pointB", &AimScript::pointB);
}

void AimScript::start() { gpm.reset(GamePlayManager::inScene(gameObject().world())); }

void AimScript::update() {
    const fl::Transform& t = transform();
    fl::RaycastHit hit;
    // Leaving here without touching the image is what keeps the last sprite when nothing is in
    // range.
    if (!fl::Physics::raycast(t.position(), t.forward(), Range, hit) || !hit.collider) return;
    fl::log::info("CheckAim1");
    GamePlayManager& controller = *gpm;
    // bodyKindOf() gives no value for a tag that is not a soldier's body. The tag is read from the
    // object that holds the hit collider, so a collider on a child object needs a body tag of its
    // own.
    if (bodyKindOf(hit.collider->gameObject().tag())) {
        fl::log::info("CheckAim2");
        controller.pistolAim->setSprite(controller.pistolEnemyDetected);
    } else {
        fl::log::info("CheckAim3");
        controller.pistolAim->setSprite(controller.pistolNormal);
    }
}

} // namespace game
