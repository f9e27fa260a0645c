/*
 * Films the strike from a fixed place beside the expected point, rather than riding with the
 * round. The first sighting and the strike use the shared steps easeBesideRound and slowStrike;
 * only the approach is set up here.
 */
#include "game/weapons/AP_FastHit.h"

#include "game/weapons/AS_ActionCamera.h"
#include "game/weapons/PresetSteps.h"
#include "platform/reflect/Registry.h"

namespace game {

void AP_FastHit::describe(fl::Describe<AP_FastHit>& d) { d.inherit<AS_ActionPreset>(); }

void AP_FastHit::FirstDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    easeBesideRound(bullet, target, point);
}

void AP_FastHit::TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    if (!cam->HitTarget) {
        hideHud();
        // This also drops ObjectLookAt, so SetPosition turns the camera to the point and not to
        // the round.
        cam->SetLookAtPosition(point);
        cam->SetPosition(point + preset::right(bullet) - 2.0f * preset::forward(bullet), false);
    }
    showHudAfter(1.0f);
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_FastHit::TargetHited(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    slowStrike(bullet, target, point, 0.2f, true);
}

} // namespace game
