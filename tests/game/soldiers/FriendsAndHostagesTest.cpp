// Friendly soldiers and hostages: following, the "Damage" message, a
// friend's death counted as a kill, a hostage's death failing the mission.
#include "SoldierRange.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/FriendAI.h"
#include "game/soldiers/HostageFollow.h"
#include "game/soldiers/IKHandling.h"
#include "game/soldiers/MyLookAt.h"
#include "game/state/GameConstants.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Puts the friend and the hostage of the range scene through following, being hit and dying. Hits
// arrive as the "Damage" message, sent by name, and their results are read back from the soldier's
// own fields, the animator, the HUD and the counters in GameConstants. A check straight after a
// message, with no run between, pins what the hit does at once; a check after a run pins what
// follows later. Delays are bracketed by two runs, one ending short of the deadline and one just
// past it.
class FriendsAndHostages : public SoldierRange {
protected:
    GamePlayManager& gpm() { return component<GamePlayManager>("GamePlayManager"); }
};

// The fatal limit lies above zero health: from 10, a hit of 8 leaves 2 and he lives, while a hit
// of 9 leaves 1 and he dies.
TEST_F(FriendsAndHostages, AHostageKilledByOneHitFailsTheMissionThreeSecondsLater) {
    struct Case {
        int amount;
        bool dies;
    };
    // Both cases hit the same hostage without a reload, so the one he survives has to come first.
    for (const Case c : {Case{8, false}, Case{9, true}}) {
        SCOPED_TRACE(c.amount);
        auto& hostage = component<HostageFollow>("Hostage");
        // Refilled for each case; otherwise the second hit would start from the 2 health left by
        // the first.
        hostage.currentHealth = 10;
        EXPECT_EQ(object("Hostage").sendMessage("Damage", c.amount), 1) << "reached through the named message";
        EXPECT_EQ(hostage.isDead, c.dies);
        EXPECT_TRUE(component<fl::Animator>("Hostage").getBool("isHit"));
        if (!c.dies) continue;
        // The two runs add up to 2.9 s and then 3.1 s after the fatal hit, on either side of the 3
        // s delay.
        run(2.9);
        EXPECT_FALSE(gpm().gameOverCheck);
        run(0.2);
        EXPECT_TRUE(gpm().gameOverCheck) << "mission failed 3 s after the fatal hit";
        EXPECT_TRUE(object("HUD/LevelFailPanel").activeSelf());
        EXPECT_TRUE(object("Hostage").activeSelf()) << "the body stays";
        EXPECT_EQ(GameConstants::enemyDeadCount, 0) << "not a kill";
    }
}

TEST_F(FriendsAndHostages, AHostageFollowsThePlayerAndStopsAtItsDistance) {
    auto& hostage = component<HostageFollow>("Hostage");
    placePlayer({4, 0, -30});
    hostage.playerDetected = true;
    run(1.0);
    EXPECT_FALSE(component<fl::Animator>("Hostage").getBool("isClose"));
    EXPECT_EQ(component<fl::Animator>("Hostage").currentState(), "following");
    run(8.0);
    // Half a metre is allowed over his stopping distance, since he need not come to rest at
    // exactly that value.
    EXPECT_LE(hostage.distance, hostage.solider + 0.5f);
    EXPECT_TRUE(component<fl::Animator>("Hostage").getBool("isClose"));
}

TEST_F(FriendsAndHostages, AFriendFollowsItsTargetUntilHitThenThePlayer) {
    auto& friendly = component<FriendAI>("Friend");
    auto& agent = component<fl::NavMeshAgent>("Friend");
    // A short range of 2 m keeps the flag and the player's body from counting as already reached.
    friendly.solider = 2.0f;
    run(0.5);
    EXPECT_FALSE(agent.enabled()) << "waits until told to follow";
    friendly.alertCheck = true;
    run(0.5);
    // The agent's destination is compared, not the friend's position, so the test need not wait
    // for him to arrive. The 0.6 m leaves room for a destination that is not exactly the target's
    // own point.
    EXPECT_LT(glm::distance(agent.destination(), object("Flag").transform().position()), 0.6f);
    object("Friend").sendMessage("Damage", 10);
    run(0.5);
    // A hit that he survives swaps the target he was given for the player's body.
    EXPECT_EQ(friendly.target.get(), &object("Player/PlayerBody"));
    EXPECT_LT(glm::distance(agent.destination(), object("Player/PlayerBody").transform().position()), 0.6f);
    EXPECT_FALSE(component<fl::Animator>("Friend").getBool("isHit")) << "0.5 s after the hit";
}

TEST_F(FriendsAndHostages, AFriendKilledCountsAsAKillAndIsDestroyed) {
    // The reference is taken before the kill because it turns false once the object is destroyed,
    // whereas an object merely switched off would leave it true.
    fl::Ref<fl::GameObject> body(&object("Friend"));
    object("Friend").sendMessage("Damage", 100);
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    EXPECT_EQ(component<fl::Text>("HUD/KillCounter").text, "1 / 10");
    EXPECT_TRUE(component<fl::Animator>("Friend").getBool("isDead"));
    run(2.1);
    EXPECT_TRUE(body);
    run(0.2);
    EXPECT_FALSE(body) << "destroyed, not only switched off";
}

TEST_F(FriendsAndHostages, AFriendsHeadShotDeathShowsTheLabelWithoutAnimatingIt) {
    // The flag is raised before the hit, as the death reads it to choose the head-shot ending and
    // then clears it. The animator's parameter of the same name stays set.
    GameConstants::isHeadshot = true;
    object("Friend").sendMessage("Damage", 100);
    EXPECT_TRUE(component<FriendAI>("Friend").isDead);
    EXPECT_FALSE(GameConstants::isHeadshot);
    fl::GameObject& label = object("HUD/HeadshotText");
    EXPECT_TRUE(label.activeSelf());
    EXPECT_EQ(fl::Tween::countOn(label), 0u);
    EXPECT_TRUE(component<fl::Animator>("Friend").getBool("isHeadshot"));
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
}

TEST_F(FriendsAndHostages, LookAtAndRightHandGoal) {
    fl::GameObject& post = world().create("Post");
    post.transform().setPosition({0, 2, 5});
    post.addComponent<MyLookAt>().target.reset(&object("Flag").transform());
    fl::GameObject& friendly = object("Friend");
    fl::GameObject& goal = world().create("Goal");
    goal.transform().setPosition(friendly.transform().position() + fl::Vec3(0.5f, 1.2f, 0.4f));
    auto& ik = friendly.addComponent<IKHandling>();
    ik.IKTarget.reset(&goal.transform());
    run(0.2);
    const fl::Vec3 toFlag = glm::normalize(object("Flag").transform().position() - post.transform().position());
    // A dot product above 0.999 between unit vectors means the post faces the flag to within about
    // 2.6 degrees.
    EXPECT_GT(glm::dot(post.transform().forward(), toFlag), 0.999f);
    const auto& animator = component<fl::Animator>("Friend");
    EXPECT_LT(glm::distance(animator.rightHandPosition(), goal.transform().position()), 0.2f)
        << "the right hand reaches for the goal";
}

// A health bar runs over its owner's health: full at the start, half gone
// after half of it.
TEST_F(FriendsAndHostages, AHealthBarShowsItsOwnersRange) {
    struct Case {
        const char* who;
        int hit;
        float maxValue;
    };
    // The hostage's bar runs to 10 and the others' to 100, so hits of 5 and 50 both bring the
    // normalized value to 0.5.
    for (const Case c : {Case{"Hostage", 5, 10.0f}, Case{"Friend", 50, 100.0f}, Case{"SentryB", 50, 100.0f}}) {
        SCOPED_TRACE(c.who);
        auto& bar = component<fl::Slider>(std::string(c.who) + "/HealthBar");
        EXPECT_EQ(bar.maxValue, c.maxValue);
        EXPECT_FLOAT_EQ(bar.normalizedValue(), 1.0f);
        object(c.who).sendMessage("Damage", c.hit);
        EXPECT_FLOAT_EQ(bar.normalizedValue(), 0.5f);
    }
}

} // namespace
} // namespace game::test
