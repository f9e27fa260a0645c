/*
 * Turns one round's reports into flags and calls on the scene's slow-motion camera. Shoot clears
 * InAction and Follow, the detection steps set Detected and the look-at root, and a strike sets
 * HitTarget, which OnBulletDestroy reads to decide whether the action may run on. Initialize has
 * to find the camera first; without one these steps return early. hideHud and mainCanvas work as a
 * pair through minimapHidden_.
 */
#include "game/weapons/AS_ActionPreset.h"

#include "game/mission/GamePlayManager.h"
#include "game/weapons/AS_ActionCamera.h"
#include "game/weapons/AS_BulletHiter.h"
#include "game/weapons/PresetSteps.h"
#include "platform/core/World.h"
#include "platform/input/VirtualButton.h"
#include "platform/input/VirtualInput.h"
#include "platform/reflect/Registry.h"

namespace game {

void AS_ActionPreset::describe(fl::Describe<AS_ActionPreset>& d) {
    d.field("ActionCam", &AS_ActionPreset::ActionCam)
     .field("gpm", &AS_ActionPreset::gpm)
     .op("Initialize", &AS_ActionPreset::Initialize)
     .op("OnBulletDestroy", &AS_ActionPreset::OnBulletDestroy)
     .op("mainCanvas", &AS_ActionPreset::mainCanvas);
}

void AS_ActionPreset::awake() { gpm.reset(GamePlayManager::inScene(gameObject().world())); }

void AS_ActionPreset::start() { Initialize(); }

void AS_ActionPreset::Initialize() { ActionCam.reset(gameObject().world().findObjectOfType<AS_ActionCamera>()); }

void AS_ActionPreset::Shoot(fl::GameObject&) {
    if (AS_ActionCamera* cam = ActionCam.get()) {
        cam->InAction = false;
        cam->Follow = false;
    }
}

void AS_ActionPreset::FirstDetected(fl::GameObject&, AS_BulletHiter& target, const fl::Vec3&) {
    if (AS_ActionCamera* cam = ActionCam.get()) {
        cam->Detected = true;
        cam->ObjectLookAtRoot = target.RootObject;
    }
}

void AS_ActionPreset::TargetDetected(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    // The qualified name skips virtual dispatch, so only the base step runs here and not a derived
    // preset's FirstDetected with its own camera moves.
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AS_ActionPreset::TargetHited(fl::GameObject&, AS_BulletHiter&, const fl::Vec3&) {
    if (AS_ActionCamera* cam = ActionCam.get()) cam->HitTarget = true;
}

void AS_ActionPreset::easeBesideRound(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    if (!cam->InAction) {
        cam->Follow = true;
        // Beside and behind the round: with right (1,0,0) and forward (0,0,1), a round at (0,0,10)
        // puts the camera at (1,0,8).
        cam->SetPosition(preset::at(bullet) + preset::right(bullet) - 2.0f * preset::forward(bullet), false);
        cam->Slowmotion(0.5f, 10.0f);
    }
    AS_ActionPreset::FirstDetected(bullet, target, point);
}

void AS_ActionPreset::slowStrike(fl::GameObject& bullet, AS_BulletHiter& target, const fl::Vec3& point,
                                 float timeScale, bool follow) {
    AS_ActionCamera* cam = ActionCam.get();
    if (!cam) return;
    // HitTarget is still false on the first strike because the base's TargetHited, which sets it,
    // runs last. A later strike while it is set does not restart the 3 s action, but it does
    // schedule the HUD's return again.
    if (!cam->HitTarget) {
        hideHud();
        if (follow) cam->Follow = true;
        cam->ObjectLookAt.reset();
        cam->ActionBullet(3.0f);
        cam->SlowmotionNow(timeScale, 3.0f);
        releaseFire();
    }
    showHudAfter(2.0f);
    AS_ActionPreset::TargetHited(bullet, target, point);
}

void AS_ActionPreset::OnBulletDestroy() {
    AS_ActionCamera* cam = ActionCam.get();
    // A strike keeps its slow motion: RayShoot reports TargetHited before the removal, so
    // HitTarget is already set and the action is left to run.
    if (!cam || cam->HitTarget) return;
    cam->ClearTarget();
    cam->timeSetByASK = true;
    cam->timeScaleTarget = 1.0f;
}

void AS_ActionPreset::hideHud() {
    GamePlayManager* controller = gpm.get();
    if (!controller) return;
    if (fl::GameObject* hud = controller->mainCanvas.get()) hud->setActive(false);
    // The minimap goes with it, and comes back only where it was shown:
    // some missions keep it off.
    if (fl::GameObject* map = controller->miniMapCanvas.get(); map && map->activeSelf()) {
        map->setActive(false);
        // Stays set until mainCanvas runs, so a second hideHud, which finds the map already
        // inactive, does not lose it.
        minimapHidden_ = true;
    }
}

void AS_ActionPreset::releaseFire() {
    GamePlayManager* controller = gpm.get();
    fl::VirtualInput* input = fl::VirtualInput::current();
    if (!controller || !input) return;
    if (fl::GameObject* button = controller->ShootBtn.get())
        if (auto* fire = button->getComponent<fl::VirtualButton>()) input->setReleased(fire->buttonName);
}

void AS_ActionPreset::mainCanvas() {
    if (GamePlayManager* controller = gpm.get()) {
        if (fl::GameObject* hud = controller->mainCanvas.get()) hud->setActive(true);
        if (fl::GameObject* map = controller->miniMapCanvas.get(); map && minimapHidden_) map->setActive(true);
    }
    minimapHidden_ = false;
    releaseFire();
}

} // namespace game
