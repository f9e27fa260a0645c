/*
 * Rides close behind the round in strong slow motion while a target lies ahead. The first sighting
 * and the strike go to the shared easeBesideRound and slowStrike steps, and the approach is placed
 * here.
 */
#include "game/weapons/AP_HitSlowPreset.h"

#include "game/weapons/AS_ActionCamera.h"
#include "game/weapons/PresetSteps.h"
#include "platform/reflect/Registry.h"

namespace game {

void AP_HitSlowPreset::describe(fl::Describe<AP_HitSlowPreset>& d) { d.inherit<AS_ActionPreset>(); }

void AP_HitSlowPreset::FirstDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    easeBesideRound(bullet, target, point);
}

void AP_HitSlowPreset::TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    if (!cam->HitTarget) {
        // The HUD stays up through the approach.
        cam->ObjectLookAt.reset(&bullet);
        // Both times are counted in real seconds and apart: unless renewed, the slow motion starts
        // easing back after 3 s while the camera may stay for 10.
        cam->SlowmotionNow(0.08f, 3.0f);
        cam->SetPosition(preset::at(bullet) + preset::right(bullet) - 2.0f * preset::forward(bullet), false);
        cam->ActionBullet(10.0f);
    }
    showHudAfter(1.0f);
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_HitSlowPreset::TargetHited(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    slowStrike(bullet, target, point, 0.1f, true);
}

} // namespace game
