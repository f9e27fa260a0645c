// Noticing the player, passing the alarm on along the fellow lists, chasing
// on the navigation mesh and engaging at exactly the engagement range.
#include "SoldierRange.h"

#include "game/events/Footsteps.h"
#include "game/mission/GamePlayManager.h"
#include "game/soldiers/ColliderDetection.h"
#include "game/soldiers/EnemyAI.h"
#include "game/soldiers/PlayerDetect.h"
#include "game/weapons/MuzzleFire.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <utility>

namespace game::test {
namespace {

class AlertAndEngagement : public SoldierRange {
protected:
    void alert(EnemyAI& s) {
        s.playerDetected = true;
        s.alertCheck = true;
    }
    // One frame that holds exactly one physics step.
    void step() {
        dt = 0.02;
        frame();
    }
    bool near(const fl::Vec3& a, const fl::Vec3& b) { return glm::distance(a, b) < 1e-3f; }
    // SentryB alerted with the player 28 m away, held where he stands so
    // that his distance stays what it is.
    EnemyAI& alertedSentryHeldInPlace() {
        auto& sentry = component<EnemyAI>("SentryB");
        object("SentryB").getComponent<fl::NavMeshAgent>()->setSpeed(0.0f);
        placePlayer({0, 0, 28});
        alert(sentry);
        return sentry;
    }
};

TEST_F(AlertAndEngagement, FiresAtExactlyTheRangeAndRunsBeyondIt) {
    auto& sentry = alertedSentryHeldInPlace();
    for (int i = 0; i < 30; ++i) step();
    const float d = sentry.distance;
    ASSERT_GT(d, 11.0f);

    sentry.solider = d;
    step();
    ASSERT_FLOAT_EQ(sentry.distance, d);
    EXPECT_TRUE(sentry.muzzleFire->shouldShow) << "a soldier at exactly his range fires";
    EXPECT_TRUE(component<fl::Animator>("SentryB").getBool("isClose"));
    EXPECT_TRUE(object("SentryB").getComponent<fl::Rigidbody>()->isKinematic());
    EXPECT_TRUE(near(object("SentryB/Rifle").transform().position(), object("SentryB/ShootPose").transform().position()));
    EXPECT_FLOAT_EQ(object("SentryB").getComponent<fl::NavMeshAgent>()->stoppingDistance, d);

    sentry.solider = std::nextafter(d, 0.0f);
    step();
    EXPECT_FALSE(sentry.muzzleFire->shouldShow) << "any farther and he runs";
    EXPECT_FALSE(component<fl::Animator>("SentryB").getBool("isClose"));
    EXPECT_FALSE(object("SentryB").getComponent<fl::Rigidbody>()->isKinematic());
    EXPECT_TRUE(near(object("SentryB/Rifle").transform().position(), object("SentryB/RunPose").transform().position()));
    const std::uint64_t held = object("SentryB/Rifle").transform().localChangeCount();
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(object("SentryB/Rifle").transform().localChangeCount(), held)
        << "a rifle already in its pose is not written again every step";
}

// A soldier running with his rifle in its pose leaves it be; whatever
// changes below him, the next step puts the rifle in the pose he wants.
TEST_F(AlertAndEngagement, ARifleLeftInItsPoseIsPutBackAfterAnyChangeBelowTheSoldier) {
    auto& sentry = alertedSentryHeldInPlace();
    step();
    ASSERT_FALSE(sentry.muzzleFire->shouldShow) << "out of range: running";
    fl::Transform& rifle = object("SentryB/Rifle").transform();
    const struct {
        const char* change;
        std::function<void()> make;
        const char* pose; // where the rifle must be after the next step
    } cases[] = {
        {"someone else moves the rifle", [&] { rifle.setLocalPosition(rifle.localPosition() + fl::Vec3(0, 0.3f, 0)); },
         "SentryB/RunPose"},
        {"the pose itself moves",
         [&] {
             fl::Transform& pose = object("SentryB/RunPose").transform();
             pose.setLocalPosition(pose.localPosition() + fl::Vec3(0.1f, 0, 0));
         },
         "SentryB/RunPose"},
        {"the soldier's run pose is another marker", [&] { sentry.run = fl::Ref<fl::Transform>(object("SentryB/WalkPose").transform()); },
         "SentryB/WalkPose"},
        {"the rifle hangs elsewhere", [&] { rifle.setParent(&object("SentryB/Eyes").transform(), false); }, "SentryB/WalkPose"},
        {"the rifle leaves the soldier", [&] { rifle.setParent(nullptr, false); }, "SentryB/WalkPose"},
    };
    for (const auto& c : cases) {
        // Long enough for his pose to settle: then nothing below him moves.
        for (int i = 0; i < 30; ++i) step();
        c.make();
        step();
        EXPECT_TRUE(near(rifle.position(), object(c.pose).transform().position())) << c.change;
        EXPECT_GT(std::abs(glm::dot(rifle.rotation(), object(c.pose).transform().rotation())), 1.0f - 1e-6f) << c.change;
    }
}

// He sets his two animator bools every step but looks them up only when
// the animator's parameters changed since: one set by anyone else is set
// back on the next step.
TEST_F(AlertAndEngagement, AnAnimatorBoolChangedByAnyoneElseIsSetBackOnTheNextStep) {
    alertedSentryHeldInPlace();
    for (int i = 0; i < 5; ++i) step();
    auto& animator = component<fl::Animator>("SentryB");
    ASSERT_TRUE(animator.getBool("playerDetected"));
    ASSERT_FALSE(animator.getBool("isClose")) << "out of range: running";
    for (const auto& [name, wanted] : {std::pair{"playerDetected", true}, std::pair{"isClose", false}}) {
        animator.setBool(name, !wanted);
        step();
        EXPECT_EQ(animator.getBool(name), wanted) << name;
    }
}

TEST_F(AlertAndEngagement, AnAlertedSoldierRunsInAndFiresUntilThePlayerIsHurt) {
    auto& sentry = component<EnemyAI>("SentryB");
    alert(sentry);
    run(1.0);
    EXPECT_EQ(component<fl::Animator>("SentryB").currentState(), "running");
    EXPECT_FALSE(sentry.muzzleFire->shouldShow);
    EXPECT_LT(sentry.distance, 39.0f) << "on his way";
    run(12.0);
    EXPECT_LE(sentry.distance, sentry.solider + 0.5f) << "stopped at his range";
    EXPECT_EQ(component<fl::Animator>("SentryB").currentState(), "aiming");
    EXPECT_TRUE(sentry.muzzleFire->shouldShow);
    EXPECT_LT(component<fl::Slider>("HUD/HealthBar").value(), 100.0f) << "his shots hurt the player";
}

TEST_F(AlertAndEngagement, PatrolGoesOnUntilTheAlert) {
    const fl::Vec3 before = object("SentryA").transform().position();
    run(1.0);
    const fl::Vec3 patrolled = object("SentryA").transform().position();
    EXPECT_GT(glm::distance(before, patrolled), 0.5f) << "walking his path";
    EXPECT_EQ(component<fl::Animator>("SentryA").currentState(), "patrol");
    alert(component<EnemyAI>("SentryA"));
    run(1.0);
    EXPECT_EQ(component<fl::Animator>("SentryA").currentState(), "running");
    EXPECT_LT(glm::distance(object("SentryA").transform().position(), fl::Vec3(0, 0, 0)),
              glm::distance(patrolled, fl::Vec3(0, 0, 0)) - 2.0f) << "now running at the player";
}

TEST_F(AlertAndEngagement, ARunningSoldierIsHeardButHisPatrolWalkIsNot) {
    const auto& steps = component<Footsteps>("SentryA/Footsteps");
    run(1.0);
    EXPECT_EQ(steps.steps(), 0) << "a patrol's walk is left quiet";
    alert(component<EnemyAI>("SentryA"));
    run(0.5); // up to speed
    const int before = steps.steps();
    run(1.0);
    // 3.5 m/s with a stride of 1.2 m at a run.
    EXPECT_GE(steps.steps() - before, 2);
    EXPECT_LE(steps.steps() - before, 4);
    const auto* source = object("SentryA/Footsteps").getComponent<fl::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->spatial) << "heard from where he runs, fainter farther off";
    EXPECT_LT(source->maxDistance, 100.0f);
}

TEST_F(AlertAndEngagement, AlarmSpreadsOneHopPerStepAlongTheRing) {
    auto& a = component<EnemyAI>("SentryA");
    auto& b = component<EnemyAI>("SentryB");
    auto& c = component<EnemyAI>("SentryC");
    // C alerts A, A alerts B, B alerts C. C is stepped last, so A hears of it
    // only in the next step; B, stepped after A, hears in that same step.
    alert(c);
    step();
    EXPECT_TRUE(c.alertsFellows());
    EXPECT_TRUE(a.playerDetected);
    EXPECT_TRUE(a.alertCheck) << "A takes the alert in at its own next step";
    EXPECT_FALSE(b.playerDetected);
    EXPECT_FALSE(a.alertsFellows());
    step();
    EXPECT_TRUE(a.alertsFellows()) << "took it in, and passes it on";
    EXPECT_TRUE(b.playerDetected);
    for (int i = 0; i < 10; ++i) step();
    EXPECT_TRUE(a.playerDetected && b.playerDetected && c.playerDetected) << "the loop back to C does no harm";
    EXPECT_TRUE(object("SentryA").getComponent<ColliderDetection>()->fellowEnemies);
}

TEST_F(AlertAndEngagement, AShotSoldierSoundsTheAlarmOnce) {
    auto& a = component<EnemyAI>("SentryA");
    auto& c = component<EnemyAI>("SentryC");
    auto& detectionOfA = component<ColliderDetection>("SentryA");
    c.Damage(100); // shot without ever seeing the player
    ASSERT_TRUE(c.isDead);
    step();
    step();
    EXPECT_TRUE(a.playerDetected) << "a shot soldier alerts his fellows";
    EXPECT_FALSE(object("SentryC").getComponent<ColliderDetection>()->enabled()) << "his own volume is off";
    EXPECT_TRUE(detectionOfA.fellowEnemies);
    // Nothing stands a fellow down again, so the alarm is not sounded again
    // at every step after it.
    detectionOfA.fellowEnemies = false;
    for (int i = 0; i < 5; ++i) step();
    EXPECT_FALSE(detectionOfA.fellowEnemies) << "sounded once, not every step";
    EXPECT_TRUE(a.playerDetected);
}

TEST_F(AlertAndEngagement, ThePlayerEnteringTheVolumeAlertsOnceAndSwitchesItOff) {
    auto& b = component<EnemyAI>("SentryB");
    placePlayer({0, 0, 29}); // inside B's 12 m volume, outside A's and C's
    step();
    step();
    EXPECT_TRUE(b.playerDetected);
    EXPECT_FALSE(object("SentryB").getComponent<fl::SphereCollider>()->enabled()) << "the volume is off for good";
    EXPECT_TRUE(component<ColliderDetection>("SentryB").fellowEnemies);
    step();
    EXPECT_TRUE(component<EnemyAI>("SentryC").playerDetected) << "his fellow from the next step";
}

// The soldiers stand on a layer of their own that does not meet itself: a
// detection volume sees the player come in, but not the fellows round him,
// whose volumes and bodies a crowd would otherwise pair with every other.
TEST_F(AlertAndEngagement, ADetectionVolumeSeesThePlayerButNotTheFellowsInIt) {
    object("SentryA").transform().setPosition({-60, 0, 40});
    fl::Physics::syncTransforms();
    step();
    const std::string path = fl::test::tempDir() + "/volumes.jsonl";
    std::string error;
    ASSERT_TRUE(engine().trace().open(path, error)) << error;
    object("SentryA").transform().setPosition({-5, 0, 40}); // well inside B's volume, and B inside his
    placePlayer({0, 0, 29});
    step();
    step();
    engine().trace().close();
    std::ifstream in(path);
    std::vector<std::pair<std::string, std::string>> entered;
    for (std::string line; std::getline(in, line);) {
        const fl::Json r = fl::Json::parse(line);
        if (r["kind"] == "physics" && r["event"] == "triggerEnter") entered.emplace_back(r["a"], r["b"]);
    }
    const auto met = [&](const std::string& x, const std::string& y) {
        return std::count(entered.begin(), entered.end(), std::pair(x, y)) +
               std::count(entered.begin(), entered.end(), std::pair(y, x));
    };
    std::string all;
    for (const auto& [a, b] : entered) all += a + " & " + b + "; ";
    EXPECT_EQ(met("Player/PlayerBody", "SentryB"), 1) << "the player walked into B's volume: " << all;
    EXPECT_EQ(met("SentryA", "SentryB"), 0) << "fellows do not meet";
    EXPECT_TRUE(component<EnemyAI>("SentryB").playerDetected);
}

TEST_F(AlertAndEngagement, PlayerDetectOnAChildAlertsTheSoldierAbove) {
    // A lookout volume 20 m in front of sentry C, carrying his tag; his own
    // volume is off so only the lookout can see the player.
    fl::GameObject& sentry = object("SentryC");
    sentry.getComponent<fl::SphereCollider>()->setEnabled(false);
    fl::GameObject& lookout = world().create("Lookout", &sentry.transform());
    lookout.setTag("Enemy");
    lookout.transform().setLocalPosition({0, 1, 20});
    auto& volume = lookout.addComponent<fl::SphereCollider>();
    volume.setTrigger(true);
    volume.setRadius(3.0f);
    auto& detect = lookout.addComponent<PlayerDetect>();
    step();
    placePlayer({12, 0, 20});
    step();
    step();
    EXPECT_TRUE(component<EnemyAI>("SentryC").playerDetected);
    EXPECT_TRUE(detect.fellowEnemies);
    EXPECT_TRUE(volume.enabled()) << "stays armed";
    step();
    EXPECT_TRUE(component<EnemyAI>("SentryA").playerDetected) << "including his fellow alarm";
}

TEST_F(AlertAndEngagement, ADetectionComponentOnAnUntaggedObjectDoesNothing) {
    fl::GameObject& post = world().create("Post");
    post.transform().setPosition({0, 0, 2});
    auto& volume = post.addComponent<fl::SphereCollider>();
    volume.setTrigger(true);
    volume.setRadius(3.0f);
    post.addComponent<fl::Rigidbody>().setKinematic(true);
    auto& detection = post.addComponent<ColliderDetection>();
    step();
    step();
    EXPECT_FALSE(detection.fellowEnemies);
    EXPECT_TRUE(volume.enabled());
}

} // namespace
} // namespace game::test
