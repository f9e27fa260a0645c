// The sniper projectile in flight: the two-call body hit, the head hit, the
// colliders it ignores or is stopped by, passing through targets, the
// sweep floor, sweeps across frames without a physics step, detection
// volumes, ragdoll health and what the slow-motion camera is told.
#include "SoldierRange.h"

#include "game/soldiers/EnemyAI.h"
#include "game/state/GameConstants.h"
#include "game/weapons/AS_Bullet.h"
#include "game/weapons/AS_BulletHiter.h"
#include "game/weapons/ActionPreset.h"
#include "game/weapons/Hit_Body.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Registry.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/SceneManager.h"
#include "platform/weaponkit/RagdollHealth.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/spline/SplineMover.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace game::test {
namespace {

// A slow-motion camera stand-in that writes down what projectiles tell it.
class RecordingCamera : public fl::Behaviour, public ActionPresetSource, public ActionPreset {
public:
    // Kept in order of arrival, which is what lets a test check both the first calls and the last
    // one by position.
    std::vector<std::string> calls;
    // One object plays both parts: asked as the source for its presets, it hands back itself, so
    // each call lands in the same list.
    ActionPreset* GetPresets() override { return this; }
    void Shoot(fl::GameObject&) override { calls.push_back("Shoot"); }
    void FirstDetected(fl::GameObject&, AS_BulletHiter& r, const fl::Vec3&) override { note("FirstDetected", r); }
    void TargetDetected(fl::GameObject&, AS_BulletHiter& r, const fl::Vec3&) override { note("TargetDetected", r); }
    void TargetHited(fl::GameObject&, AS_BulletHiter& r, const fl::Vec3&) override { note("TargetHited", r); }
    void OnBulletDestroy() override { calls.push_back("OnBulletDestroy"); }

private:
    // Adds the name of the receiver's root object, giving entries such as "TargetHited SentryB"
    // that a test can compare as plain text.
    void note(const char* call, AS_BulletHiter& r) { calls.push_back(std::string(call) + " " + r.RootObject->name()); }
};

class Projectile : public SoldierRange {
protected:
    EnemyAI& sentry(const char* name = "SentryB") { return component<EnemyAI>(name); }
    fl::Vec3 head(const char* name = "SentryB") { return object(std::string(name) + "/body/head").transform().position(); }
    // Replaces the scene with a fresh copy and runs one frame plus framesFirst more, which shifts
    // the moment of firing against the physics steps. Objects must be looked up again afterwards.
    // It returns void because the ASSERT macros need that.
    void reload(int framesFirst) {
        fl::PreparedScene scene;
        std::string error;
        ASSERT_TRUE(engine().scenes().prepare("SoldierRange", scene, error)) << error;
        engine().scenes().activate(std::move(scene));
        frames(1 + framesFirst);
    }
};

TEST_F(Projectile, ABodyHitDealsTwoFiftyPointCallsInOneStepAndKills) {
    // The round is gone after the run, so the test holds a reference that can be asked whether its
    // object still exists.
    fl::Ref<fl::GameObject> round(&shoot({0, 1.2f, 20}, {0, 1.2f, 40}));
    // At the 1500 units a second seen in the last test, the 20 units to the sentry take about
    // 0.013 s, so 0.1 s is ample.
    run(0.1);
    EXPECT_EQ(sentry().currentHealth, 0);
    EXPECT_TRUE(sentry().isDead);
    // Health goes from 100 to 50 to 0 in these two calls. The count compares whole lines, so the
    // space at the end of the text matters.
    EXPECT_EQ(count("Come heree : "), 2) << "once from the sweep, once from the receiver";
    EXPECT_EQ(count("hitted1"), 1);
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    EXPECT_FALSE(round) << "removed by the hit";
    EXPECT_FALSE(world().findObjectsOfType<fl::ParticleEffect>().empty()) << "impact effect where it struck";
    EXPECT_NE(world().find("SoundHit"), nullptr) << "the hit sound";
}

TEST_F(Projectile, AHeadHitSetsTheFlagBeforeAHundredPointCall) {
    // Aims from the head's actual position, so the shot stays on target even if the scene or the
    // pose places the head elsewhere.
    shoot(head() + fl::Vec3(0, 0, -20), head());
    run(0.1);
    EXPECT_TRUE(sentry().isDead);
    EXPECT_EQ(count("headShot waj gaye !!"), 1);
    EXPECT_EQ(component<fl::Animator>("SentryB").getBool("isHeadshot"), true) << "a head-shot death";
    EXPECT_FALSE(GameConstants::isHeadshot) << "the kill cleared it";
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
}

TEST_F(Projectile, TheHeadReceiverAloneDealsNoBodyDamage) {
    // The head zone's own share: 100 with the flag set, and no 50-point
    // call since "HeadShot" is no body tag.
    auto& sentryB = sentry();
    // With 150 points the 100-point call leaves 50 and the soldier lives. From 100 it would die,
    // and the kill would clear the flag that is checked below.
    sentryB.currentHealth = 150;
    fl::GameObject& headBone = object("SentryB/body/head");
    auto* receiver = headBone.getComponent<AS_BulletHiter>();
    ASSERT_NE(receiver, nullptr);
    fl::GameObject& round = shoot({0, 1.65f, 20}, {0, 1.65f, 40});
    fl::RaycastHit hit;
    // The hit is filled in by hand and given straight to the head's receiver, which leaves out
    // whatever the projectile's own sweep would have added.
    hit.collider = headBone.getComponent<fl::Collider>();
    hit.point = headBone.transform().position();
    // No frame runs between the shot and this call, so the round has not flown and the damage
    // below comes from the receiver alone.
    receiver->OnHit(hit, *round.getComponent<AS_Bullet>());
    EXPECT_EQ(sentryB.currentHealth, 50);
    EXPECT_TRUE(GameConstants::isHeadshot) << "a head hit that does not kill leaves the flag";
    EXPECT_EQ(count("Come heree : "), 0);
    EXPECT_FALSE(component<fl::Animator>("SentryB").getBool("isHit"));
}

TEST_F(Projectile, APlayerTaggedColliderRemovesItWithoutDamage) {
    // Puts the player at z 0, between the muzzle at z -10 and the sentry near z 40, so the round
    // meets the player first.
    placePlayer({0, 0, 0});
    fl::Ref<fl::GameObject> round(&shoot({0, 1.2f, -10}, {0, 1.2f, 40}));
    run(0.1);
    EXPECT_FALSE(round) << "the sweep met the player's collider";
    EXPECT_EQ(sentry().currentHealth, 100) << "and went no farther";
    EXPECT_EQ(count("Player"), 1) << "the tag is logged";
}

TEST_F(Projectile, WithoutDestroyWhenHitItPassesThroughUntilTheGround) {
    // Holds SentryA where it is, so its position cannot change during the flight and disturb the
    // count of two kills.
    component<fl::SplineMover>("SentryA").stop();
    // The line sinks from 1.2 to 0 over 35 units. Where it crosses SentryB, at x 0, it is still
    // about 1.03 high, and it meets the ground at x 30.
    fl::GameObject& round = shoot({-5, 1.2f, 40}, {30, 0, 40});
    auto& bullet = *round.getComponent<AS_Bullet>();
    // Has to be switched off before the first frame, since the round can reach its first target
    // within that frame.
    bullet.DestroyWhenHit = false;
    fl::Ref<fl::GameObject> alive(&round);
    run(0.1);
    EXPECT_TRUE(sentry("SentryB").isDead);
    EXPECT_TRUE(sentry("SentryC").isDead) << "passed through B into C";
    EXPECT_FALSE(alive) << "stopped by the ground, tagged \"scene\"";
    EXPECT_EQ(GameConstants::enemyDeadCount, 2);
}

TEST_F(Projectile, AStillFrameSweepsTheTwoMetreFloor) {
    struct Case {
        float z; // where the round hangs, behind the sentry's back (box to 40.2)
        bool hits;
    };
    // The sentry's box ends at z 40.2, so a round at 41.5 is 1.3 away, inside the two metres,
    // while one at 42.5 is 2.3 away and out of reach. The round points away from the sentry, so
    // the sweep that finds it looks backwards.
    for (const Case c : {Case{41.5f, true}, Case{42.5f, false}}) {
        SCOPED_TRACE(c.z);
        reload(0);
        fl::GameObject& round = shoot({0, 1.2f, c.z}, {0, 1.2f, c.z + 10});
        auto& bullet = *round.getComponent<AS_Bullet>();
        // In 0.1 s this moves the round by only 0.0001, so a hit can come only from the sweep's
        // least length and not from travel.
        bullet.initialVelocity = fl::Vec3(0, 0, 0.001f); // all but still
        run(0.1);
        EXPECT_EQ(sentry().isDead, c.hits);
    }
    // Placed far from the sentries near z 40, because the round has to be there still when its
    // component is read after the run.
    fl::GameObject& still = shoot({-30, 1, -30}, {-30, 1, -20});
    still.getComponent<AS_Bullet>()->initialVelocity = fl::Vec3(0);
    run(0.1);
    EXPECT_FLOAT_EQ(still.getComponent<AS_Bullet>()->runningmMagnitude, 0.2f) << "a frame that did not move";
}

TEST_F(Projectile, HitsWhateverTheFramePhaseAtWhichItIsFired) {
    // Frames of 1/60 s and physics steps of 1/50 s do not keep step: some
    // frames have no physics step. A round must not slip through then.
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(phase);
        // Six frames last 0.1 s, as long as five physics steps, so the pattern of the two repeats
        // after six frames and phases 0 to 5 cover it all.
        reload(phase);
        shoot({0, 1.2f, 20}, {0, 1.2f, 40});
        run(0.1);
        EXPECT_TRUE(sentry().isDead);
    }
}

TEST_F(Projectile, PassingThroughADetectionVolumeHurtsNoOne) {
    // The volume is a collider on the soldier itself, so a sweep that counted it as a target could
    // charge the hit to its owner. Aimed along x 5, the round passes beside SentryB's body at x 0.
    shoot({5, 1.2f, 20}, {5, 1.2f, 60});
    run(0.2);
    EXPECT_EQ(sentry("SentryB").currentHealth, 100);
    EXPECT_EQ(sentry("SentryC").currentHealth, 100);
}

TEST_F(Projectile, BodyHitsWearDownRagdollHealth) {
    fl::GameObject& dummy = world().create("Dummy");
    dummy.transform().setPosition({-30, 1, -30});
    dummy.addComponent<fl::BoxCollider>();
    auto& health = dummy.addComponent<fl::RagdollHealth>();
    // Chosen for two hits of 10: the first leaves 5, the second takes the dummy below zero.
    health.hitPoints = 15;
    health.ragdolls = {fl::PrefabRef{"ImpactDust"}, fl::PrefabRef{"ImpactDust"}};
    // The dead dummy is then only switched off, so the references to it and to its health stay
    // good for the last checks.
    health.destroyOnDeath = false;
    dummy.addComponent<Hit_Body>();
    // The dummy was moved and given its collider by hand, so physics must be told before a sweep
    // can meet it at its new place.
    fl::Physics::syncTransforms();
    shoot({-30, 1, -50}, {-30, 1, -30});
    run(0.1);
    EXPECT_EQ(health.hitPoints, 5) << "the projectile's Damage of 10";
    EXPECT_TRUE(dummy.activeSelf());
    shoot({-30, 1, -50}, {-30, 1, -30});
    run(0.1);
    EXPECT_TRUE(health.isDead());
    EXPECT_FALSE(dummy.activeSelf()) << "replaced by its ragdoll";
    EXPECT_NE(health.ragdoll(), nullptr);
}

TEST_F(Projectile, TellsTheSlowMotionCameraWhatItSees) {
    // The type is made known to the registry before a component of it is added.
    fl::Registry::global().add<RecordingCamera>("RecordingCamera");
    // The camera must be in the scene before the shot, since "Shoot" is the first thing it is
    // expected to hear.
    auto& camera = world().create("ActionCamera").addComponent<RecordingCamera>();
    shoot({-5, 1.2f, 40}, {30, 1.2f, 40});
    run(0.1);
    // Ends the test here if the list is too short, so that the indexing below cannot run past its
    // end.
    ASSERT_GE(camera.calls.size(), 4u);
    EXPECT_EQ(camera.calls[0], "Shoot");
    EXPECT_EQ(camera.calls[1], "FirstDetected SentryB") << "every receiver on the line, in ray order";
    EXPECT_EQ(camera.calls[2], "FirstDetected SentryC");
    EXPECT_EQ(camera.calls.back(), "OnBulletDestroy");
    // Searched for and not indexed, because the test fixes only the start and the end of the list,
    // and other notes may come between.
    EXPECT_NE(std::find(camera.calls.begin(), camera.calls.end(), "TargetHited SentryB"), camera.calls.end());
}

TEST_F(Projectile, WithoutASlowMotionCameraItStillKills) {
    // Both fields are read before time runs, because the hit removes the round and this reference
    // with it.
    auto& round = *shoot({0, 1.2f, 20}, {0, 1.2f, 40}).getComponent<AS_Bullet>();
    EXPECT_EQ(round.actionPreset, nullptr);
    EXPECT_EQ(round.initialVelocity, fl::Vec3(0, 0, 1500));
    run(0.1);
    EXPECT_TRUE(sentry().isDead);
}

} // namespace
} // namespace game::test
