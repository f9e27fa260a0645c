// The slow-motion bullet camera with the rifle range's shots: the follow
// preset's take-over, the time scale and physics step, the hand-back, a
// round lost in a wall, two shots in one action, the time scale left alone
// when another system owns it, and the wall ray.
#include "RifleRange.h"

#include "game/soldiers/EnemyAI.h"
#include "game/state/GameConstants.h"
#include "game/weapons/AS_ActionPreset.h"
#include "game/weapons/AS_Bullet.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/reflect/Registry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace game::test {
namespace {

class SlowMotion : public RifleRange {
protected:
    fl::Camera& own() { return component<fl::Camera>("SlowMotionCamera"); }
    fl::Camera& weaponCamera() { return component<fl::Camera>("Player/PlayerCamera/WeaponCamera"); }
    // Real seconds since the start of the run.
    double now() const { return fl::Time::unscaledTime(); }
    // Runs frames until the camera gives the saved camera states back; the
    // real seconds it took.
    double untilHandedBack(double limit = 10.0) {
        const double from = now();
        while (slowCamera().cameraTemp && now() - from < limit) frame();
        return now() - from;
    }
};

TEST_F(SlowMotion, AShotAtASoldierSlowsTimeOnTheRoundsFirstFrameFollowsItAndHandsTheViewBack) {
    look().setView(0, 90);
    ASSERT_TRUE(sniper().Active);
    const float step = fl::Time::fixedDeltaTime();
    fl::AudioListener& ears = component<fl::AudioListener>("Player/PlayerCamera");
    input().pressButton("RT", fl::input_source::kScript);
    frame();
    ASSERT_EQ(roundsInFlight(), 1) << "fired in this frame's update";
    frame(); // the round's first frame
    AS_ActionCamera& cam = slowCamera();
    EXPECT_FLOAT_EQ(fl::Time::timeScale(), 0.3f) << "at once, on the round's first frame";
    EXPECT_NEAR(fl::Time::fixedDeltaTime(), step * 0.3f, 1e-6f) << "the physics step follows";
    EXPECT_TRUE(cam.InAction);
    EXPECT_TRUE(own().enabled());
    EXPECT_FALSE(view().enabled());
    EXPECT_FALSE(weaponCamera().enabled());
    EXPECT_FALSE(object("MainCanvas").activeSelf()) << "the HUD is hidden";
    EXPECT_FALSE(ears.enabled()) << "the player's listener is off";
    EXPECT_TRUE(component<fl::AudioListener>("SlowMotionCamera").enabled());
    const double shot = now();
    while (GameConstants::enemyDeadCount == 0 && now() - shot < 1.0) frame();
    EXPECT_EQ(GameConstants::enemyDeadCount, 1) << "the round killed the sentry";
    const double struck = now();
    frame();
    EXPECT_FALSE(fl::Input::getButton("RT")) << "the held fire was let go at the strike";

    const double held = untilHandedBack();
    // The strike restarts the 2 s of real time.
    EXPECT_NEAR(held + (struck - shot), 2.0 + (struck - shot), 2.0 / 60) << "2 s of real time after the strike";
    EXPECT_TRUE(view().enabled()) << "the saved states come back";
    EXPECT_TRUE(weaponCamera().enabled());
    EXPECT_FALSE(own().enabled());
    EXPECT_TRUE(ears.enabled());
    EXPECT_FALSE(component<fl::AudioListener>("SlowMotionCamera").enabled());

    // The strike's slow motion lasts 2.2 s; then the scale halves its way back to 1.
    while (fl::Time::timeScale() < 0.31f && now() - struck < 3.0) frame();
    EXPECT_NEAR(now() - struck, 2.2 + 1.0 / 60, 1.5 / 60) << "slowed for 2.2 s after the strike";
    float left = 0.35f;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(1.0f - fl::Time::timeScale(), left, 1e-4f) << "frame " << i;
        frame();
        left /= 2;
    }
    advance(0.5);
    EXPECT_FLOAT_EQ(fl::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(fl::Time::fixedDeltaTime(), step);
    EXPECT_FALSE(cam.timeSetByASK) << "and lets go of the time scale";
    advance(1.0);
    EXPECT_TRUE(object("MainCanvas").activeSelf()) << "the HUD is back after its game-time delay";
}

TEST_F(SlowMotion, ARestartDuringASlowedShotStartsTheNextSceneAtTheNormalPhysicsStep) {
    const float normal = fl::Time::fixedDeltaTime();
    look().setView(0, 90);
    for (int restart = 1; restart <= 3; ++restart) {
        SCOPED_TRACE(restart);
        Gun& rifle = sniper();
        rifle.Shoot();
        frames(2);
        ASSERT_LT(fl::Time::fixedDeltaTime(), normal) << "slowed";
        // Paused in the slow motion, then Restart: the game sets the time
        // scale back and loads the scene again.
        fl::Time::setTimeScale(0.0f);
        frame();
        fl::Time::setTimeScale(1.0f);
        engine().scenes().loadScene("RifleRange");
        frame();
        frames(3);
        EXPECT_FLOAT_EQ(fl::Time::fixedDeltaTime(), normal);
        look().setView(0, 90);
    }
}

TEST_F(SlowMotion, EachPresetSlowsTheKillShotItsOwnWayAndGivesTheViewBack) {
    struct Case {
        const char* preset;
        float slowest; // the lowest time scale of the shot
    };
    const Case cases[] = {{"AP_BulletFollowPreset", 0.3f}, {"AP_FastHit", 0.2f}, {"AP_HitSlowPreset", 0.08f},
                          {"AP_SlowHitPreset", 0.08f}};
    look().setView(0, 90);
    ASSERT_TRUE(sniper().Active);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].preset);
        // A sentry who stands every shot, at full speed again before each.
        component<EnemyAI>("Target").currentHealth = 100000;
        ASSERT_FLOAT_EQ(fl::Time::timeScale(), 1.0f);
        AS_ActionCamera& cam = slowCamera();
        cam.PresetIndex = i;
        ASSERT_EQ(cam.ActionPresets[static_cast<std::size_t>(i)]->type().name, cases[i].preset);
        while (gun("SniperRifle").gunState != 0) frame();
        handler().Shoot();
        float slowest = 1.0f;
        bool tookOver = false;
        const double from = now();
        do {
            frame();
            slowest = std::min(slowest, fl::Time::timeScale());
            tookOver = tookOver || own().enabled();
        } while ((cam.cameraTemp || fl::Time::timeScale() < 1.0f) && now() - from < 20.0);
        EXPECT_FLOAT_EQ(slowest, cases[i].slowest);
        EXPECT_TRUE(tookOver);
        EXPECT_TRUE(view().enabled()) << "handed back";
        EXPECT_FALSE(own().enabled());
        advance(2.5);
        EXPECT_TRUE(object("MainCanvas").activeSelf()) << "the HUD is back";
    }
}

TEST_F(SlowMotion, ARoundLostInAWallEndsTheActionAtOnce) {
    // Facing the wall with the second sentry behind it: his receivers lie on
    // the line, so the camera takes over, but the round stops in the wall.
    Gun& rifle = sniper();
    look().setView(0, 0);
    frame();
    rifle.Shoot();
    frame();
    ASSERT_TRUE(slowCamera().InAction);
    fl::Ref<fl::GameObject> round(&world().findObjectsOfType<AS_Bullet>().front()->gameObject());
    while (round && slowCamera().InAction) frame();
    EXPECT_FALSE(round) << "the wall took the round";
    EXPECT_FALSE(slowCamera().InAction) << "in the same frame";
    EXPECT_FLOAT_EQ(slowCamera().timeScaleTarget, 1.0f);
    EXPECT_TRUE(view().enabled());
    EXPECT_EQ(GameConstants::enemyDeadCount, 0);
}

TEST_F(SlowMotion, TwoQuickShotsMakeOneLongerActionAndTheFirstSavedStatesComeBack) {
    look().setView(0, 90);
    handler().SwitchGun(1);
    advance(0.5);
    Gun& rifle = gun("AssaultRifle");
    // A sentry who takes both rounds and stands: each round sees him on its line.
    component<EnemyAI>("Target").currentHealth = 100000;
    rifle.KickPower = 0.0f; // the second round goes where the first did
    rifle.Shoot();
    frame();
    ASSERT_TRUE(slowCamera().InAction);
    const double first = now();
    while (!(fl::Time::time() > rifle.timefire + rifle.FireRate)) frame();
    rifle.Shoot();
    frame();
    const double second = now();
    ASSERT_GT(second - first, 0.2) << "the second shot came later in real time";
    EXPECT_TRUE(slowCamera().InAction);
    const double held = untilHandedBack();
    EXPECT_GT(second - first + held, 2.1) << "longer than one action of 2 s";
    EXPECT_TRUE(view().enabled()) << "the states saved before the first shot";
    EXPECT_TRUE(weaponCamera().enabled());
    EXPECT_FALSE(own().enabled());
    EXPECT_FALSE(component<fl::Camera>("CutsceneCamera").enabled() &&
                 object("CutsceneCamera").activeInHierarchy());
}

TEST_F(SlowMotion, TheCameraLeavesTheTimeScaleAloneUnlessItsOwnSlowMotionRunsOrNoOtherSystemOwnsIt) {
    struct Case {
        bool another;
        float after;
    };
    for (const Case c : {Case{true, 0.5f}, Case{false, 0.75f}}) {
        slowCamera().HaveAnotherTimeSytem = c.another;
        slowCamera().timeSetByASK = false;
        fl::Time::setTimeScale(0.5f);
        frame();
        EXPECT_FLOAT_EQ(fl::Time::timeScale(), c.after) << "another time system: " << c.another;
    }
    // A pause during a slow motion stays a pause.
    slowCamera().SlowmotionNow(0.3f, 5.0f);
    frame();
    fl::Time::setTimeScale(0.0f);
    frames(3);
    EXPECT_FLOAT_EQ(fl::Time::timeScale(), 0.0f);
    AS_ActionCamera& cam = slowCamera();
    cam.timeSetByASK = false;
    cam.timeScaleTarget = 0.4f;
    const float began = cam.slowtimeTemp;
    cam.SlowmotionOnce(0.4f, 9.0f);
    EXPECT_FALSE(cam.timeSetByASK) << "SlowmotionOnce at the target already changes nothing";
    EXPECT_FLOAT_EQ(cam.SlowTimeDuration, 5.0f) << "not even the duration";
    EXPECT_FLOAT_EQ(cam.slowtimeTemp, began);
}

TEST_F(SlowMotion, AWallBetweenTheTargetAndTheCameraShortensTheFollowDistanceAReceiverNever) {
    AS_ActionCamera& cam = slowCamera();
    cam.Length = 15.0f;
    cam.ActionBullet(10.0f);
    // Looking at a point 5 m beyond the wall (its far face at z = 30.3).
    cam.transform().setPosition({0, 1.5f, 20});
    cam.SetLookAtPosition({0, 1.5f, 35});
    cam.Follow = true;
    frames(3);
    EXPECT_TRUE(cam.onWallCollision);
    EXPECT_NEAR(cam.lengthCast, 4.7f, 0.05f);
    EXPECT_NEAR(cam.transform().position().z, 30.3f, 0.05f) << "the camera comes to the wall";

    // A sentry's body between them is no wall.
    cam.transform().setPosition({50, 1.2f, 0});
    cam.SetLookAtPosition({65, 1.2f, 0});
    frames(3);
    EXPECT_FALSE(cam.onWallCollision);
    EXPECT_FLOAT_EQ(cam.lengthCast, cam.Length);
}

TEST_F(SlowMotion, WithNoPresetsARoundFliesAndHitsWithoutTheCamera) {
    slowCamera().ActionPresets.clear();
    look().setView(0, 90);
    Gun& rifle = sniper();
    rifle.Shoot();
    advance(0.2);
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    EXPECT_FALSE(slowCamera().InAction);
    EXPECT_FLOAT_EQ(fl::Time::timeScale(), 1.0f);
}

TEST_F(SlowMotion, ThePresetIndexChoosesOnlyWhenNotRandomAndInRange) {
    AS_ActionCamera& cam = slowCamera();
    ASSERT_EQ(cam.ActionPresets.size(), 4u);
    cam.RandomIndex = false;
    cam.PresetIndex = 2;
    EXPECT_EQ(cam.GetPresets(), static_cast<ActionPreset*>(cam.ActionPresets[2].get()));
    std::set<ActionPreset*> seen;
    for (int index : {-1, 4}) {
        cam.PresetIndex = index;
        for (int i = 0; i < 40; ++i) seen.insert(cam.GetPresets());
    }
    EXPECT_EQ(seen.size(), 4u) << "out of range: drawn at random";
}

} // namespace
} // namespace game::test
