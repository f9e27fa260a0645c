/*
 * Films the approach from the far side of the strike point, with the camera turned to the oncoming
 * round. The first sighting is left to the base preset, and the strike goes to slowStrike.
 */
#include "game/weapons/AP_SlowHitPreset.h"

#include "game/weapons/AS_ActionCamera.h"
#include "game/weapons/PresetSteps.h"
#include "platform/reflect/Registry.h"

namespace game {

void AP_SlowHitPreset::describe(fl::Describe<AP_SlowHitPreset>& d) { d.inherit<AS_ActionPreset>(); }

void AP_SlowHitPreset::TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    if (!cam->HitTarget) {
        hideHud();
        cam->ObjectLookAt.reset(&bullet);
        cam->SlowmotionNow(0.08f, 3.0f);
        // The offset of 2 along the flight puts the camera past the point, and 2 to the right
        // keeps it off the round's line.
        cam->SetPosition(point + 2.0f * preset::right(bullet) + 2.0f * preset::forward(bullet), false);
        cam->ActionBullet(10.0f);
    }
    showHudAfter(2.0f);
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_SlowHitPreset::TargetHited(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    slowStrike(bullet, target, point, 0.1f, false);
}

} // namespace game
