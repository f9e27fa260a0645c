/*
 * Runs one gun: firing, working the bolt, reloading, zooming, and the sway of the model in the
 * hand. Shoot and Reload only act in state 0 and set gunState; update then carries the gun through
 * its states with runState, timed by the clock and by how far the animation clips have played.
 * AmmoIn is the round ready to fire, Clip the rounds behind it and AmmoPack the spare ones.
 * Zooming and IndexZoom choose the field of view and the look sensitivity each frame, while
 * fixedUpdate moves the model around the rest pose that awake stored.
 */
#include "game/weapons/Gun.h"

#include "game/mission/MissionStats.h"
#include "platform/audio/AudioClipField.h"

#include "game/weapons/AS_Bullet.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Gui.h"
#include "platform/weaponkit/CharacterBody.h"
#include "platform/weaponkit/LookMoveController.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kShellPush = 2.0f;     // N along the spawn's right, for one step
constexpr float kShellSpin = 10.0f;    // torque per degree of a random rotation
constexpr float kShellSeconds = 5.0f;  // life of a spent case
constexpr float kFade = 0.5f;          // s, cross-fade into the bolt and reload clips
constexpr float kClipDone = 0.9f;      // normalised time at which a bolt or reload is done
constexpr float kFovEase = 0.1f;       // of the way back to the plain view per frame
constexpr float kCrosshairAlpha = 0.8f;
constexpr float kLowestPitch = 0.5f;   // sounds never play slower than this

// The clamp keeps a long step from turning past the target.
fl::Quat towards(const fl::Quat& from, const fl::Quat& to, float t) { return glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)); }

} // namespace

void Gun::describe(fl::Describe<Gun>& d) {
    d.field("Active", &Gun::Active)
     .field("Bullets", &Gun::Bullets)
     .field("LifeTimeBullet", &Gun::LifeTimeBullet)
     .field("Shell", &Gun::Shell)
     .field("ShellSpawn", &Gun::ShellSpawn)
     .field("NormalCamera", &Gun::NormalCamera)
     .field("FireRate", &Gun::FireRate)
     .field("KickPower", &Gun::KickPower)
     .field("ZoomFOVLists", &Gun::ZoomFOVLists)
     .field("IndexZoom", &Gun::IndexZoom)
     .field("CooldownTime", &Gun::CooldownTime)
     .field("BoltTime", &Gun::BoltTime)
     .field("CrosshairImg", &Gun::CrosshairImg)
     .field("CrosshairZoom", &Gun::CrosshairZoom)
     .field("HideGunWhileZooming", &Gun::HideGunWhileZooming)
     .field("SoundGunFire", &Gun::SoundGunFire)
     .field("SoundBoltEnd", &Gun::SoundBoltEnd)
     .field("SoundBoltStart", &Gun::SoundBoltStart)
     .field("SoundReloadStart", &Gun::SoundReloadStart)
     .field("SoundReloadEnd", &Gun::SoundReloadEnd)
     .field("MouseSensitive", &Gun::MouseSensitive)
     .field("Zooming", &Gun::Zooming)
     .field("SemiAuto", &Gun::SemiAuto)
     .field("InfinityAmmo", &Gun::InfinityAmmo)
     .field("BulletNum", &Gun::BulletNum)
     .field("Clip", &Gun::Clip)
     .field("ClipSize", &Gun::ClipSize)
     .field("AmmoIn", &Gun::AmmoIn)
     .field("AmmoPack", &Gun::AmmoPack)
     .field("AmmoPackMax", &Gun::AmmoPackMax)
     .field("MouseSensitiveZoom", &Gun::MouseSensitiveZoom)
     .field("boltout", &Gun::boltout)
     .field("timefire", &Gun::timefire)
     .field("gunState", &Gun::gunState)
     .field("audiosource", &Gun::audiosource)
     .field("fovTemp", &Gun::fovTemp)
     .field("cooldowntime", &Gun::cooldowntime)
     .field("IdlePose", &Gun::IdlePose)
     .field("ShootPose", &Gun::ShootPose)
     .field("ReloadPose", &Gun::ReloadPose)
     .field("BoltPose", &Gun::BoltPose)
     .field("FPSmotor", &Gun::FPSmotor)
     .op("SetActive", &Gun::SetActive)
     .op("Shoot", &Gun::Shoot)
     .op("Zoom", &Gun::Zoom)
     .op("Reload", &Gun::Reload)
     .op("ZoomDelta", &Gun::ZoomDelta);
}

void Gun::awake() {
    fl::Transform& t = transform();
    // The rest pose has to be stored before the model is lowered, since the bob and SetActive both
    // measure from it.
    rotationTemp = t.localRotation();
    positionTemp = t.localPosition();
    // The model starts a unit low and rises into place through the bob.
    t.setLocalPosition(positionTemp - fl::math::kUp);
}

void Gun::start() {
    // The bolt and reload states end by clip time, so the clips must run on even while the model
    // is hidden or out of view.
    if (auto* animation = getComponent<fl::Animation>()) animation->cullingType = fl::AnimationCulling::AlwaysAnimate;
    FPSmotor.reset(transform().root().gameObject().getComponentInChildren<fl::LookMoveController>(true));
    Zooming = false;
    audiosource.reset(getComponent<fl::AudioSource>());
    // This is the plain view's field of view, which the camera returns to after a zoom.
    if (fl::Camera* camera = NormalCamera.get()) fovTemp = camera->fieldOfView;
    // The chamber holds one round at most, whatever the scene has set.
    if (AmmoIn >= 2) AmmoIn = 1;
}

bool Gun::viewCameraEnabled() const {
    const fl::Camera* camera = NormalCamera.get();
    return camera && camera->isActiveAndEnabled();
}

void Gun::SetActive(bool active) {
    // A gun put away while zoomed gives the next one its model back.
    if (!active && Zooming && HideGunWhileZooming)
        if (fl::LookMoveController* motor = FPSmotor.get()) motor->HideGun(true);
    Active = active;
    gameObject().setActive(active);
    Zooming = false;
    IndexZoom = 0;
    transform().setLocalPosition(positionTemp - fl::math::kUp);
    // Set at once, because update, which otherwise eases the view back, doesn't run on a gun that
    // has been put away.
    if (fl::Camera* camera = NormalCamera.get()) camera->fieldOfView = fovTemp;
}

void Gun::play(const fl::AudioClipRef& clip) {
    if (!clip) return;
    if (fl::AudioSource* source = audiosource.get()) source->playOneShot(clip);
}

void Gun::Shoot() {
    // FireRate is the least number of seconds between shots, not shots per second: at 0.5 a shot
    // at 10.0 s bars the next until after 10.5 s. Any state but 0 bars firing too.
    if (!Active || !(fl::Time::time() > timefire + FireRate) || gunState != 0 || AmmoIn < 1) return;
    // One pull counts as one shot, even when BulletNum sends out several rounds.
    MissionStats::shotsFired += 1;
    if (fl::LookMoveController* motor = FPSmotor.get()) motor->Stun(KickPower);
    play(SoundGunFire);
    if (fl::Camera* camera = NormalCamera.get())
        for (int i = 0; i < BulletNum && Bullets; ++i) fireRound(*camera);
    // Clears the way for the bolt to throw out this shot's case.
    boltout = false;
    if (auto* animation = getComponent<fl::Animation>()) {
        // Stopped first so that a quick second shot starts the clip over.
        animation->stop();
        animation->play(ShootPose);
    }
    timefire = cooldowntime = static_cast<float>(fl::Time::time());
    if (SemiAuto) {
        ejectShell();
        // A semi-automatic gun feeds itself: the next round moves straight from Clip to AmmoIn and
        // gunState stays 0, so only FireRate spaces the shots. With Clip at 0 this was the last
        // round, and state 3 asks for a reload.
        if (Clip - 1 >= 0) {
            Clip -= 1;
            AmmoIn = 1;
        } else {
            gunState = 3;
        }
    } else {
        // Other guns are left with an empty chamber. With Clip at 5, the cooldown runs out, state
        // 0 finds AmmoIn at 0, Clip drops to 4 and the bolt brings AmmoIn back to 1.
        gunState = 1;
        AmmoIn -= 1;
    }
}

void Gun::fireRound(const fl::Camera& camera) {
    // The round leaves from the middle of the view at the near clip, so it
    // lands where the crosshair or the reticle points at every range.
    const fl::Transform& view = camera.transform();
    const fl::Vec3 at = view.position() + camera.forward() * camera.nearClipPlane;
    fl::GameObject* round = fl::instantiate(Bullets, at, view.rotation());
    if (!round) return;
    round->transform().setRotation(fl::math::lookRotation(camera.forward(), camera.up()));
    // The shooter's own capsule and rig are never struck by his rounds.
    if (auto* bullet = round->getComponent<AS_Bullet>()) bullet->Shooter.reset(&transform().root().gameObject());
    // The delayed destroy bounds the life of a round that hits nothing.
    round->world().destroy(*round, LifeTimeBullet);
}

void Gun::ejectShell() {
    const fl::Transform* spawn = ShellSpawn.get();
    if (!Shell || !spawn) return;
    fl::GameObject* shell = fl::instantiate(Shell, spawn->position(), spawn->rotation());
    if (!shell) return;
    if (auto* body = shell->getComponent<fl::Rigidbody>()) {
        body->addForce(spawn->right() * kShellPush);
        // Each axis gets its own random torque: a draw of 90 gives 900, and the range runs from 0
        // to 3600.
        const fl::Vec3 spin = fl::Vec3(fl::Random::Range(0.0f, 360.0f), fl::Random::Range(0.0f, 360.0f),
                                       fl::Random::Range(0.0f, 360.0f));
        body->addTorque(spin * kShellSpin);
    }
    shell->world().destroy(*shell, kShellSeconds);
}

// This only asks for the reload; the next runState starts it. During a cooldown, a bolt or a
// running reload the call does nothing.
void Gun::Reload() {
    if (gunState == 0) gunState = 3;
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
    // With three levels IndexZoom stays within 0 to 2. An empty list makes last -1, so it never
    // steps up.
    if (plus >= 1 && IndexZoom < last) IndexZoom += 1;
    if (plus < 1 && IndexZoom >= 1) IndexZoom -= 1;
}

void Gun::update() {
    fl::LookMoveController* motor = FPSmotor.get();
    // HideGun takes whether the model is to be shown, hence the negation. It comes before the
    // animation check, so it also works for a gun without clips.
    if (HideGunWhileZooming && motor && viewCameraEnabled()) motor->HideGun(!Zooming);
    auto* animation = getComponent<fl::Animation>();
    if (!animation || !Active) return;
    runState(*animation);

    if (motor) {
        if (Zooming) {
            motor->sensitivityXMult = motor->sensitivityYMult = MouseSensitiveZoom * fl::Time::deltaTime() + 0.07f;
        } else {
            motor->sensitivityXMult = motor->sensitivityYMult = MouseSensitive;
            motor->Noise = false;
        }
    }
    fl::Camera* camera = NormalCamera.get();
    if (Zooming) {
        if (!ZoomFOVLists.empty()) {
            // IndexZoom can also be set from the scene, so it is clamped here again. The empty
            // check above must stay, as clamp needs its upper bound to be no lower than 0.
            const std::size_t level = static_cast<std::size_t>(std::clamp(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1));
            // A narrower view turns more slowly: MouseSensitive 10 gives 3.2 at a field of view of
            // 20 and 1.6 at 10. The motor was set above, so it picks up a new level one frame
            // later.
            MouseSensitiveZoom = MouseSensitive * 0.16f / 10.0f * ZoomFOVLists[level];
            // The scope: the view takes the zoom level's field of view at once.
            if (camera) camera->fieldOfView = ZoomFOVLists[level];
        }
    } else if (camera) {
        // A tenth of the remaining gap closes each frame: from 20 towards 60 the view goes to 24,
        // then 27.6.
        camera->fieldOfView += (fovTemp - camera->fieldOfView) * kFovEase;
    }
    // Sounds deepen with slow motion: a time scale of 0.8 gives pitch 0.8, but 0.3 gives 0.5.
    if (fl::AudioSource* source = audiosource.get()) source->pitch = std::max(fl::Time::timeScale(), kLowestPitch);
}

// The states are 0 ready, 1 cooling down after a shot, 2 working the bolt, 3 waiting to reload and
// 4 reloading. At most one step is taken per call, so a change made here is acted on in the next
// frame.
void Gun::runState(fl::Animation& animation) {
    fl::LookMoveController* motor = FPSmotor.get();
    const double now = fl::Time::time();
    switch (gunState) {
    case 0:
        if (AmmoIn > 0) break;
        if (Clip >= 1) {
            animation.setClip(BoltPose);
            animation.crossFade(BoltPose, kFade);
            gunState = 2;
            if (motor && Zooming) {
                motor->CameraForceRotation({0, 0, 20});
                motor->Stun(0.2f);
            }
            play(SoundBoltStart);
            // The round leaves Clip as the bolt starts but reaches AmmoIn only when it is done;
            // state 2 bars firing in between.
            Clip -= 1;
        } else {
            gunState = 3;
        }
        break;
    case 1:
        if (now >= cooldowntime + CooldownTime) gunState = 0;
        break;
    case 2: {
        const float t = animation.normalizedTime(BoltPose);
        // boltout lets one case out per shot, though this test holds for many frames. BoltTime is
        // a share of the clip and should lie below kClipDone, or the state can end before the case
        // is thrown.
        if (t > BoltTime && !boltout && Shell && ShellSpawn) {
            ejectShell();
            boltout = true;
            if (motor && Zooming) {
                motor->CameraForceRotation({0, 0, -5});
                motor->Stun(0.1f);
            }
        }
        if (t > kClipDone) {
            AmmoIn = 1;
            animation.crossFade(IdlePose, kFade);
            play(SoundBoltEnd);
            gunState = 0;
        }
        break;
    }
    case 3:
        // An empty gun without spare rounds waits here and is tested again each frame, so
        // ammunition that arrives later starts the reload. InfinityAmmo doesn't lift the need for
        // AmmoPack to be at least 1.
        if (animation.findClip(ReloadPose) && AmmoPack >= 1) {
            animation.setClip(ReloadPose);
            animation.crossFade(ReloadPose, kFade);
            Zooming = false;
            play(SoundReloadStart);
            gunState = 4;
        }
        break;
    case 4:
        if (animation.findClip(ReloadPose) && animation.normalizedTime(ReloadPose) > kClipDone) {
            // If the chamber is still empty, state 0 goes on to work the bolt and load the first
            // round from the new clip.
            gunState = 0;
            if (InfinityAmmo) {
                Clip = ClipSize;
            } else if (AmmoPack >= ClipSize) {
                // Clip is set, not added to. With ClipSize 5 and AmmoPack 12, reloads leave 7 and
                // then 2 spare, and the last one gives a clip of 2.
                Clip = ClipSize;
                AmmoPack -= ClipSize;
            } else {
                Clip = AmmoPack;
                AmmoPack = 0;
            }
            if (Clip >= 1) {
                animation.crossFade(IdlePose, kFade);
                play(SoundReloadEnd);
            }
        }
        break;
    default: break;
    }
}

void Gun::fixedUpdate() {
    const fl::LookMoveController* motor = FPSmotor.get();
    if (!motor || !Active) return;
    const fl::CharacterBody* body = motor->body();
    // Half the speed picks the bob: above 4 the quick, wide one, from 2 to 4 the walking one, and
    // below 2 none. No body counts as standing still.
    const float m = std::clamp((body ? body->speed() : 0.0f) * 0.5f, 0.0f, 10.0f);
    float f = 1.0f, a = 0.1f;
    if (m > 2.0f) {
        f = 1.4f;
        a = 0.2f;
    } else if (m < 1.0f) {
        f = 0.0f;
        a = 0.05f;
    }
    const float t = static_cast<float>(fl::Time::time());
    // The height swings twice for each swing sideways. Walking gives 0.02 across and 0.03 up and
    // down, running double that; at rest f is 0, which leaves a steady 0.015 upwards.
    const fl::Vec3 offset{a * std::sin(f * t * 5.0f) * 0.2f, a * std::cos(f * t * 10.0f) * 0.3f, 0.0f};
    const float step = fl::Time::fixedDeltaTime();
    fl::Transform& tr = transform();
    const fl::Vec3 target = positionTemp + offset;
    // The same easing raises a newly drawn gun from a unit below: a step of 0.02 s closes 8% of
    // the gap.
    tr.setLocalPosition(tr.localPosition() + (target - tr.localPosition()) * std::clamp(step * 4.0f, 0.0f, 1.0f));
    const fl::Vec3 base = fl::math::toEuler(rotationTemp);
    // The gun trails the turn of the view by rotationDif and rolls with sideways movement, 7
    // degrees for a direction.x of 1.
    const fl::Quat wanted = fl::math::fromEuler(base + fl::Vec3(motor->rotationDif.x, motor->rotationDif.y, motor->direction.x * 7.0f));
    tr.setLocalRotation(towards(tr.localRotation(), wanted, step * 3.0f));
}

void Gun::onGUI() {
    if (!Active || !viewCameraEnabled() || Zooming || !CrosshairImg) return;
    const fl::Vec2 size = CrosshairImg.size();
    // Half the leftover width centres the image: 1920 wide with a 64 pixel crosshair gives 928.
    const float x = (static_cast<float>(fl::Screen::width()) - size.x) * 0.5f;
    const float y = (static_cast<float>(fl::Screen::height()) - size.y) * 0.5f;
    fl::Gui::setColor({1, 1, 1, kCrosshairAlpha});
    fl::Gui::drawTexture({x, y, size.x, size.y}, CrosshairImg);
    // The colour stays set between draws, so it goes back to opaque white for whatever is drawn
    // next.
    fl::Gui::setColor({1, 1, 1, 1});
}

} // namespace game
