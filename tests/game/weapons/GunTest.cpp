// The guns of the player's set in hand: the bolt-action and semi-automatic
// cycles with fire held, reloads, switching, zooming, the scope's field of
// view and sounds in slow motion, and where the round starts.
#include "RifleRange.h"

#include "game/weapons/AS_Bullet.h"
#include "game/weapons/ScopeOverlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game::test {
namespace {

class GunInHand : public RifleRange {
protected:
    void SetUp() override {
        RifleRange::SetUp();
        // Facing the open field, away from the sentries: no round brings the
        // slow-motion camera here.
        look().setView(0, 180);
    }
    // Game times of the shots fired while "RT" is held for `seconds`.
    std::vector<double> holdFire(Gun& g, double seconds) {
        std::vector<double> shots;
        // A shot is noticed by a change of timefire, so the value from before the press serves as
        // the baseline and an earlier shot is not counted.
        float last = g.timefire;
        input().pressButton("RT", fl::input_source::kScript);
        const double end = fl::Time::time() + seconds;
        while (fl::Time::time() < end) {
            frame();
            if (g.timefire != last) {
                shots.push_back(g.timefire);
                last = g.timefire;
            }
        }
        input().releaseButton("RT", fl::input_source::kScript);
        return shots;
    }
};

TEST_F(GunInHand, ABoltActionGunFiresOnceWithFireHeldThenCoolsDownAndWorksTheBolt) {
    Gun& rifle = sniper();
    ASSERT_TRUE(rifle.Active);
    ASSERT_FALSE(rifle.SemiAuto);
    std::vector<int> states;
    // Fire stays down until the loop below has ended, so the second shot has to come from the
    // gun's own cycle and not from a new press.
    input().pressButton("RT", fl::input_source::kScript);
    frame();
    const double first = rifle.timefire;
    EXPECT_EQ(rifle.gunState, 1) << "cooling down after the shot";
    EXPECT_EQ(rifle.AmmoIn, 0);
    EXPECT_EQ(roundsInFlight(), 1);
    // Read after the first shot, which emptied the chamber, so the one cartridge gone at the end
    // is the one the bolt loaded.
    const int clipBefore = rifle.Clip;
    double boltStarted = -1, second = -1;
    // The bolt is due about 0.8 s and the second shot about 0.8 + 0.9 = 1.7 s after the first. The
    // 3 s limit ends the wait if no second shot comes, and the -1 left in place then fails the
    // checks below.
    while (fl::Time::time() < first + 3.0 && second < 0) {
        frame();
        if (rifle.gunState == 2 && boltStarted < 0) boltStarted = fl::Time::time();
        if (rifle.timefire != first) second = rifle.timefire;
    }
    input().releaseButton("RT", fl::input_source::kScript);
    ASSERT_GT(boltStarted, 0) << "the bolt was worked";
    EXPECT_NEAR(boltStarted - first, 0.8, 0.02) << "after the cooldown";
    ASSERT_GT(second, 0);
    // The bolt clip is 1 s long and the cartridge is in at nine tenths.
    EXPECT_NEAR(second - boltStarted, 0.9, 0.05) << "the next shot once the bolt is closed";
    EXPECT_EQ(rifle.Clip, clipBefore - 1) << "one cartridge from the magazine for the one bolt cycle";
    EXPECT_NE(world().find("Shell"), nullptr) << "the case was thrown out during the bolt";
}

TEST_F(GunInHand, ASemiAutomaticGunFiresEveryFireRateUntilTheMagazineEmptiesIntoAReload) {
    handler().SwitchGun(1);
    advance(0.5);
    Gun& rifle = gun("AssaultRifle");
    ASSERT_TRUE(rifle.SemiAuto);
    rifle.FireRate = 0.2f;
    rifle.Clip = 3;
    rifle.ClipSize = 3;
    // With 0.2 s between them the four shots take about 0.6 s. Holding on for 1.2 s leaves time
    // for the reload to begin but not to end, which is why state 4 can be checked right
    // afterwards.
    const auto shots = holdFire(rifle, 1.2);
    ASSERT_EQ(shots.size(), 4u) << "three from the magazine and the one in the chamber";
    // Shots fall on frames, so a gap may be off by one frame of a sixtieth of a second.
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.2, 1.0 / 60 + 1e-6);
    EXPECT_EQ(rifle.AmmoIn, 1) << "the chamber stays";
    EXPECT_EQ(rifle.gunState, 4) << "reloading";
    EXPECT_EQ(rifle.Clip, 0);
    advance(1.5);
    EXPECT_EQ(rifle.gunState, 0);
    EXPECT_EQ(rifle.Clip, 3) << "refilled";
    EXPECT_EQ(holdFire(rifle, 0.1).size(), 1u) << "and firing again";
}

TEST_F(GunInHand, ReloadIsIgnoredWhileCoolingDownOrWorkingTheBoltAndRefillsEvenAFullMagazine) {
    Gun& rifle = sniper();
    rifle.Shoot();
    ASSERT_EQ(rifle.gunState, 1);
    handler().Reload();
    EXPECT_EQ(rifle.gunState, 1);
    while (rifle.gunState != 2) frame();
    handler().Reload();
    EXPECT_EQ(rifle.gunState, 2);
    while (rifle.gunState != 0) frame();
    rifle.Clip = rifle.ClipSize;
    tapButton("LB");
    EXPECT_EQ(rifle.gunState, 4) << "a full magazine is reloaded too";
    // The round from the start of the test may still be flying, so the later count is compared
    // with this one and not with zero.
    const int rounds = roundsInFlight();
    rifle.Shoot();
    EXPECT_EQ(roundsInFlight(), rounds) << "no shot while reloading";
    advance(1.6);
    EXPECT_EQ(rifle.gunState, 0);
    EXPECT_EQ(rifle.Clip, rifle.ClipSize);
}

TEST_F(GunInHand, SwitchingCyclesTheThreeGunsAndAnIndexBeyondThemLeavesNoneInHand) {
    GunHanddle& h = handler();
    ASSERT_EQ(h.Guns.size(), 3u);
    EXPECT_EQ(h.CurrentGun.get(), &gun("Pistol")) << "the HUD starts on the pistol";
    tapKey("Q");
    EXPECT_EQ(h.CurrentGun.get(), &gun("AssaultRifle"));
    EXPECT_TRUE(object("MainCanvas/ShooterCanvas/WeaponSwitch/Rifle").activeSelf()) << "the HUD's icon follows";
    // Without an index the handler steps to the next gun: from 0 the key led to 1, this call leads
    // to 2 and the next one back to 0.
    h.SwitchGun();
    EXPECT_EQ(h.CurrentGun.get(), &gun("SniperRifle"));
    h.SwitchGun();
    EXPECT_EQ(h.GunIndex, 0) << "wraps to the first";
    h.SwitchGun(2);
    frame();
    EXPECT_TRUE(object("MainCanvas/ShooterCanvas/WeaponSwitch/Sniper").activeSelf()) << "however it was switched";
    EXPECT_FALSE(object("MainCanvas/ShooterCanvas/WeaponSwitch/Pistol").activeSelf());
    EXPECT_FALSE(object("MainCanvas/ShooterCanvas/WeaponSwitch/Rifle").activeSelf());
    // Valid indexes are 0 to 2. The sniper rifle is asked for again first, so that it is known
    // which gun CurrentGun should still name after the 5.
    h.SwitchGun(2);
    h.SwitchGun(5);
    for (const auto& g : h.Guns) {
        EXPECT_FALSE(g->Active);
        EXPECT_FALSE(g->gameObject().activeSelf());
    }
    // CurrentGun is not cleared, so a non-null value does not prove that a gun is in hand; Active
    // does.
    EXPECT_EQ(h.CurrentGun.get(), &gun("SniperRifle")) << "still names the last gun";
    h.Shoot();
    frame();
    EXPECT_EQ(roundsInFlight(), 0) << "which fires no more";
    // Index 0 would be a valid choice, so the refusal comes from the camera.
    view().setEnabled(false);
    h.SwitchGun(0);
    EXPECT_FALSE(gun("Pistol").Active) << "no switching while the view camera is off";
}

TEST_F(GunInHand, ZoomingHidesTheModelAndCrosshairShowsTheScopeAndZoomingOutEasesTheViewBack) {
    Gun& rifle = sniper();
    fl::Camera& weaponCamera = component<fl::Camera>("Player/PlayerCamera/WeaponCamera");
    ASSERT_TRUE(weaponCamera.enabled());
    tapButton("RB");
    frame();
    EXPECT_TRUE(rifle.Zooming);
    EXPECT_FALSE(weaponCamera.enabled()) << "the model is hidden";
    EXPECT_FALSE(object("MainCanvas/Crosshair").activeSelf()) << "the crosshair is hidden";
    EXPECT_TRUE(object("MainCanvas/ScopeView").activeSelf()) << "the scope is shown";
    EXPECT_FLOAT_EQ(view().fieldOfView, rifle.ZoomFOVLists[0]);
    // Through the scope the look slows with the field of view.
    const float zoomedLook = rifle.MouseSensitive * 0.16f / 10.0f * rifle.ZoomFOVLists[0] * fl::Time::deltaTime() + 0.07f;
    // The expected value holds the length of the frame just run, so no other frame may come
    // between working it out and this check. The fixed 0.07 keeps the look from stopping however
    // narrow the view.
    EXPECT_NEAR(look().sensitivityXMult, zoomedLook, 1e-5f);
    EXPECT_FLOAT_EQ(look().sensitivityYMult, look().sensitivityXMult);
    tapButton("ZoomIn");
    frame();
    EXPECT_EQ(rifle.IndexZoom, 1);
    EXPECT_FLOAT_EQ(view().fieldOfView, rifle.ZoomFOVLists[1]);

    tapButton("RB");
    EXPECT_FALSE(rifle.Zooming);
    EXPECT_TRUE(weaponCamera.enabled());
    EXPECT_TRUE(object("MainCanvas/Crosshair").activeSelf());
    EXPECT_FALSE(object("MainCanvas/ScopeView").activeSelf());
    EXPECT_FLOAT_EQ(look().sensitivityXMult, rifle.MouseSensitive);
    const float zoomed = rifle.ZoomFOVLists[1];
    // With 9 degrees at the second level, as the played scenario reads it, the first frame gives 9
    // + 51 / 10 = 14.1.
    EXPECT_NEAR(view().fieldOfView, zoomed + (60.0f - zoomed) / 10.0f, 0.01f) << "a tenth of the way per frame";
    // Losing a tenth each frame, the 51 degrees shrink to 51 * 0.9^61, about 0.08, after 61 frames
    // in all. That is just inside the 0.1 allowed, so far fewer frames would fail.
    frames(60);
    EXPECT_NEAR(view().fieldOfView, 60.0f, 0.1f);

    // Switching away while zoomed brings the models back for the next gun.
    handler().Zoom();
    frame();
    ASSERT_FALSE(weaponCamera.enabled());
    handler().SwitchGun(0);
    frames(2);
    EXPECT_TRUE(weaponCamera.enabled()) << "the pistol is seen";
    EXPECT_FLOAT_EQ(view().fieldOfView, 60.0f) << "the plain view at once";
}

TEST_F(GunInHand, ZoomLevelsStayWithinTheListWhicheverControlStepsThem) {
    Gun& rifle = sniper();
    ASSERT_EQ(rifle.ZoomFOVLists.size(), 3u);
    rifle.ZoomDelta(0);
    EXPECT_EQ(rifle.IndexZoom, 0) << "nothing below the first";
    // Four steps up from level 0 go to 1, to 2 and then stay at 2, the last index of a list of
    // three.
    for (int i = 0; i < 4; ++i) handler().ZoomAdjust(1);
    EXPECT_EQ(rifle.IndexZoom, 2) << "nothing beyond the last";
    tapButton("ZoomOut");
    EXPECT_EQ(rifle.IndexZoom, 1);
    // The HUD's slider picks a level while zooming and follows the others.
    handler().Zoom();
    frame();
    auto& slider = component<fl::Slider>("MainCanvas/ShooterCanvas/ZoomSlider");
    EXPECT_TRUE(slider.enabled());
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.setValue(2.0f);
    EXPECT_EQ(rifle.IndexZoom, 2);
    EXPECT_FLOAT_EQ(view().fieldOfView, rifle.ZoomFOVLists[1]) << "until the gun's next frame";
    frame();
    EXPECT_FLOAT_EQ(view().fieldOfView, rifle.ZoomFOVLists[2]);
}

TEST_F(GunInHand, TheGunsSoundsFollowSlowMotionButNeverBelowHalfPitch) {
    Gun& rifle = sniper();
    const auto* source = rifle.audiosource.get();
    ASSERT_NE(source, nullptr);
    // The pitch is the time scale but at least 0.5: 0.3 is raised to 0.5, while 0.8 and 1.0 pass
    // unchanged. The first pair is spelled out so that the type of the list can be deduced.
    for (const auto& [scale, pitch] : {std::pair{0.3f, 0.5f}, {0.8f, 0.8f}, {1.0f, 1.0f}}) {
        fl::Time::setTimeScale(scale);
        frame();
        EXPECT_FLOAT_EQ(source->pitch, pitch) << "time scale " << scale;
    }
}

TEST_F(GunInHand, TheModelRisesIntoPlaceAndBobsMoreWhileRunning) {
    // The switch is made directly because sniper() waits a second, by which time the low starting
    // position would be gone.
    handler().SwitchGun(2);
    Gun& rifle = gun("SniperRifle");
    fl::Transform& model = rifle.transform();
    EXPECT_NEAR(model.localPosition().y, rifle.positionTemp.y - 1.0f, 1e-5f) << "taken up a unit low";
    advance(1.5);
    EXPECT_NEAR(glm::distance(model.localPosition(), rifle.positionTemp), 0.0f, 0.02f) << "risen into place";
    // How far the model moves up and down over a while.
    auto bob = [&](double seconds) {
        float low = 1e9f, high = -1e9f;
        const double end = fl::Time::time() + seconds;
        while (fl::Time::time() < end) {
            frame();
            low = std::min(low, model.localPosition().y);
            high = std::max(high, model.localPosition().y);
        }
        return high - low;
    };
    const float standing = bob(2.0);
    input().setAxis("Vertical", 1.0f, fl::input_source::kScript);
    // The same key holds the breath when zoomed; unzoomed, together with the forward axis, it
    // makes him run.
    input().pressKey("LeftShift", fl::input_source::kScript);
    bob(0.5);
    const float running = bob(2.0);
    EXPECT_LT(standing, 0.002f) << "standing still it holds";
    EXPECT_GT(running, 0.02f) << "running it bobs";
}

TEST_F(GunInHand, TheRoundStartsOnTheViewAxisAtTheNearClipAndFliesOutOfThePlayersCapsule) {
    Gun& rifle = sniper();
    // Turned to 200 and tilted ten degrees up, so that a start or direction taken from the body's
    // heading alone would miss the checks.
    look().setView(-10, 200);
    frame();
    const fl::Vec3 eye = view().transform().position();
    const fl::Vec3 forward = view().forward();
    rifle.Shoot();
    auto rounds = world().findObjectsOfType<AS_Bullet>();
    ASSERT_EQ(rounds.size(), 1u);
    const fl::Vec3 start = rounds[0]->initialPosition;
    EXPECT_NEAR(glm::distance(start, eye + forward * view().nearClipPlane), 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(glm::normalize(rounds[0]->initialVelocity), forward), 0.99999f) << "along the view";
    // The Ref turns false once the object is destroyed, while the plain pointers in rounds could
    // be left dangling by the frames that follow.
    fl::Ref<fl::GameObject> round(&rounds[0]->gameObject());
    frames(5);
    ASSERT_TRUE(round) << "the player's own capsule does not stop his round";
    EXPECT_GT(glm::distance(round->transform().position(), eye), 50.0f);
}

} // namespace
} // namespace game::test
