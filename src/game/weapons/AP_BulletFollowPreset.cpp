/*
 * Places the action camera at each stage of a round's flight: the shot, the first target on its
 * line, a target ahead and the strike. Each step sets what to look at, where to stand and how slow
 * time runs on the shared AS_ActionCamera, then hands on to the base preset. Without a camera, the
 * steps do nothing.
 */
#include "game/weapons/AP_BulletFollowPreset.h"

#include "game/weapons/AS_ActionCamera.h"
#include "game/weapons/AS_BulletHiter.h"
#include "game/weapons/PresetSteps.h"
#include "platform/reflect/Registry.h"

namespace game {

void AP_BulletFollowPreset::describe(fl::Describe<AP_BulletFollowPreset>& d) { d.inherit<AS_ActionPreset>(); }

void AP_BulletFollowPreset::Shoot(fl::GameObject& bullet) {
    if (AS_ActionCamera* cam = ActionCam.get()) {
        cam->InAction = false;
        // Set before SetPosition, which turns the camera to this object at once when it does not
        // blend.
        cam->ObjectLookAt.reset(&bullet);
        cam->SetPosition(preset::at(bullet) - preset::forward(bullet), false);
    }
}

void AP_BulletFollowPreset::FirstDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    // ActionBullet sets InAction, so a further target found during the same action does not move
    // the camera again.
    if (!cam->InAction) {
        hideHud();
        cam->ObjectLookAt.reset(&bullet);
        cam->Follow = true;
        cam->SetPosition(preset::at(bullet) + preset::right(bullet) - 2.0f * preset::forward(bullet), false);
        cam->ActionBullet(2.0f);
        cam->SlowmotionNow(0.3f, 2.0f);
    }
    AS_ActionPreset::FirstDetected(bullet, target, point);
    showHudAfter(1.0f);
}

void AP_BulletFollowPreset::TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    if (!cam->HitTarget) {
        hideHud();
        cam->ObjectLookAt.reset(&bullet);
        cam->ActionBullet(2.0f);
        cam->SlowmotionNow(0.3f, 2.0f);
        cam->Follow = true;
        // Once Detected is set the camera glides to the new place; before that it jumps there.
        cam->SetPosition(preset::at(bullet) + preset::right(bullet) - preset::forward(bullet), cam->Detected);
    }
    showHudAfter(1.0f);
    AS_ActionPreset::TargetDetected(bullet, target, point);
}

void AP_BulletFollowPreset::TargetHited(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    hideHud();
    // With Follow on, positionUpdate would overwrite the position chosen below on each physics
    // step.
    cam->Follow = false;
    cam->ObjectLookAt.reset(&target.gameObject());
    cam->ActionBullet(2.0f);
    cam->Slowmotion(0.3f, 2.2f);
    cam->SetPosition(point + 2.0f * preset::right(bullet), cam->Detected);
    releaseFire();
    showHudAfter(2.0f);
    AS_ActionPreset::TargetHited(bullet, target, point);
}

} // namespace game
