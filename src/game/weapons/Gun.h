#pragma once
// One gun of the player's set (sniper rifle, pistol, assault rifle), on its
// own weapon-model object under the weapon camera. A small state machine:
//   0 ready, 1 cooling down after a bolt-action shot, 2 working the bolt,
//   3 reload wanted, 4 reloading.
// A shot kicks the view, plays the shot, spawns the round on the view axis
// at the near clip and plays the shot clip; a bolt-action gun then cools
// down (CooldownTime) and works the bolt (one cartridge from the magazine
// into the chamber, the case thrown out at BoltTime of the clip); a
// semi-automatic gun chambers the next at once. The model bobs and sways in
// the physics steps, the gun sets the look speed for the zoomed and plain
// view, and while zoomed the view takes its field of view from
// ZoomFOVLists[IndexZoom] (the scope); zooming out eases it back.
//
// Level designer fields (seconds of game time unless said): Active,
// Bullets (round template), LifeTimeBullet (5), Shell (case template),
// ShellSpawn, NormalCamera (set by GunHanddle), FireRate (0.2), KickPower
// (degrees, 10), ZoomFOVLists (degrees per zoom level), IndexZoom,
// CooldownTime (0.8), BoltTime (bolt clip's normalised time of the case, 0.35),
// CrosshairImg, CrosshairZoom (not drawn here), HideGunWhileZooming (true),
// the five sounds, MouseSensitive (1), SemiAuto (false), InfinityAmmo (true),
// BulletNum (1), Clip (30), ClipSize (30), AmmoIn (1), AmmoPack (90),
// AmmoPackMax (90), and the clip names IdlePose, ShootPose, ReloadPose,
// BoltPose ("Idle", "Shoot", "Reload", "Bolt").
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Prefab.h"

#include <string>
#include <vector>

namespace fl {
class Animation;
class AudioSource;
class Camera;
class LookMoveController;
class Transform;
template <class T> class Describe;
} // namespace fl

namespace game {

class Gun : public fl::Behaviour {
public:
    bool Active = true;
    fl::PrefabRef Bullets;
    float LifeTimeBullet = 5.0f;
    fl::PrefabRef Shell;
    fl::Ref<fl::Transform> ShellSpawn;
    fl::Ref<fl::Camera> NormalCamera;
    float FireRate = 0.2f;
    float KickPower = 10.0f;
    std::vector<float> ZoomFOVLists;
    int IndexZoom = 0;
    float CooldownTime = 0.8f;
    float BoltTime = 0.35f;
    fl::Sprite CrosshairImg;
    fl::Sprite CrosshairZoom;
    bool HideGunWhileZooming = true;
    fl::AudioClipRef SoundGunFire;
    fl::AudioClipRef SoundBoltEnd;
    fl::AudioClipRef SoundBoltStart;
    fl::AudioClipRef SoundReloadStart;
    fl::AudioClipRef SoundReloadEnd;
    float MouseSensitive = 1.0f;
    bool Zooming = false;
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    int Clip = 30;
    int ClipSize = 30;
    int AmmoIn = 1;
    int AmmoPack = 90;
    int AmmoPackMax = 90;
    float MouseSensitiveZoom = 0.5f;
    bool boltout = false;
    float timefire = 0.0f;
    // What the gun is doing (gunState, stored by number in scenes).
    static constexpr int kReady = 0;     // a round in the chamber
    static constexpr int kCooling = 1;   // just fired: the fire rate's pause
    static constexpr int kBolting = 2;   // working the bolt for the next round
    static constexpr int kEmpty = 3;     // the magazine is spent: waits for a reload
    static constexpr int kReloading = 4;
    int gunState = kReady;
    fl::Ref<fl::AudioSource> audiosource;
    float fovTemp = 60.0f;
    float cooldowntime = 0.0f;
    fl::Quat rotationTemp{1, 0, 0, 0};
    fl::Vec3 positionTemp{0, 0, 0};
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    fl::Ref<fl::LookMoveController> FPSmotor;

    void SetActive(bool active);
    void Shoot();
    void Zoom() { Zooming = !Zooming; }
    void Reload();
    void ZoomDelta(int plus);

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onGUI() override;

    static void describe(fl::Describe<Gun>& d);

private:
    void runState(fl::Animation& animation);
    void ejectShell();
    void fireRound(const fl::Camera& camera);
    void play(const fl::AudioClipRef& clip);
    bool viewCameraEnabled() const;
};

} // namespace game
