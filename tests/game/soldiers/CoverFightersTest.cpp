// The crouching soldier's fire-and-duck cycle and the position changer's
// round of cover points and its one fall-back.
#include "SoldierRange.h"

#include "game/soldiers/EnemyAICrouch.h"
#include "game/soldiers/EnemyAIPOSChanger.h"
#include "game/weapons/MuzzleFire.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Runs the two cover soldiers through their timed cycles on the game clock and reads the firing
// flag, agent, animator and logged lines at chosen moments. The tests place the player first, then
// set playerDetected and alertCheck by hand, so the soldier needs no detection of his own. Game
// time adds up over successive runs, so changing one run length shifts every later check in that
// test.
class CoverFighters : public SoldierRange {
protected:
    // Firing flag of a soldier's rifle at game times (seconds after `from`).
    std::vector<bool> firingAt(MuzzleFire& rifle, const std::vector<double>& times) {
        std::vector<bool> out;
        // Times count from this call, not from the alert, and must ascend: the clock is never
        // turned back, so a smaller time would just read the current flag again without a frame.
        const double start = clock().time;
        for (double t : times) {
            while (clock().time - start < t) frame();
            out.push_back(rifle.shouldShow);
        }
        return out;
    }
    fl::Vec3 position(const std::string& path) { return object(path).transform().position(); }
};

TEST_F(CoverFighters, CrouchingSoldierFiresFiveSecondsAndDucksFour) {
    auto& crouch = component<EnemyAICrouch>("Crouch");
    placePlayer({-24, 0, 10});
    crouch.playerDetected = true;
    crouch.alertCheck = true;
    frame();
    // The samples sit 0.1 s either side of each switch: five seconds of fire end at 5, four of
    // ducking at 9, and the next burst at 14.
    const auto firing = firingAt(*crouch.muzzleFire, {0.1, 4.9, 5.1, 8.9, 9.1, 13.9, 14.1});
    EXPECT_EQ(firing, (std::vector<bool>{true, true, false, false, true, true, false}));
    EXPECT_EQ(component<fl::Animator>("Crouch").currentState(), "ducked");
}

TEST_F(CoverFighters, CrouchingSoldierHitWhileDuckingFiresAgainHalfASecondLater) {
    auto& crouch = component<EnemyAICrouch>("Crouch");
    placePlayer({-24, 0, 10});
    crouch.playerDetected = true;
    crouch.alertCheck = true;
    frame();
    run(6.0); // ducking since 5 s
    ASSERT_FALSE(crouch.muzzleFire->shouldShow);
    crouch.Damage(10);
    // The hit lands at about 6 s and the ordinary duck would last until 9. The last sample falls
    // at about 8.5, so firing there can only come from the hit.
    const auto firing = firingAt(*crouch.muzzleFire, {0.45, 0.55, 2.5});
    EXPECT_EQ(firing, (std::vector<bool>{false, true, true})) << "notHitted sets the flag and nothing clears it";
}

TEST_F(CoverFighters, CrouchingSoldierOutOfRangeHoldsFire) {
    auto& crouch = component<EnemyAICrouch>("Crouch");
    placePlayer({-19, 0, 10}); // 11 m
    crouch.playerDetected = true;
    crouch.alertCheck = true;
    // One second is well inside the five-second burst, so a silent rifle here means range and not
    // ducking.
    run(1.0);
    EXPECT_FALSE(crouch.muzzleFire->shouldShow);
    EXPECT_FALSE(component<fl::Animator>("Crouch").getBool("isClose"));
}

TEST_F(CoverFighters, PositionChangerFiresThenMovesThroughItsCoverPointsInTurn) {
    auto& changer = component<EnemyAIPOSChanger>("Changer");
    auto& agent = component<fl::NavMeshAgent>("Changer");
    placePlayer({20, 0, 10}); // 10 m, every cover point within 20 m of the player
    changer.muzzleFire->amount = 0; // the player must live through the whole round
    changer.playerDetected = true;
    changer.alertCheck = true;
    frame();
    EXPECT_TRUE(changer.muzzleFire->shouldShow);
    EXPECT_FALSE(agent.enabled()) << "fires where he stands";
    const std::vector<std::string> covers = {"Cover1", "Cover2", "Cover3", "Cover1"};
    const std::vector<std::string> lines = {"checkState2", "checkState3", "checkState4", "checkState2"};
    for (std::size_t i = 0; i < covers.size(); ++i) {
        SCOPED_TRACE(covers[i]);
        // A round takes 4.05 + 2.3 = 6.35 s, so moving is checked at about 4.05, 10.4, 16.75 and
        // 23.1 s. The soldier's own cycle has to stay in step with that.
        run(4.05);
        EXPECT_FALSE(changer.muzzleFire->shouldShow) << "moving";
        EXPECT_TRUE(agent.enabled());
        const fl::Vec3 goal = position(covers[i]);
        EXPECT_LT(glm::distance(agent.destination(), goal), 0.6f);
        // Counts build up over the whole test, so the second visit to Cover1 finds its line logged
        // twice.
        EXPECT_EQ(count(lines[i]), i == 3 ? 2 : 1);
        run(2.3);
        EXPECT_TRUE(changer.muzzleFire->shouldShow) << "firing again from wherever he got to";
        EXPECT_FALSE(agent.enabled());
    }
    EXPECT_EQ(count("check1"), 0) << "never out of range";
}

TEST_F(CoverFighters, PositionChangerFallsBackOnceWhenThePlayerIsOutOfRange) {
    auto& changer = component<EnemyAIPOSChanger>("Changer");
    auto& agent = component<fl::NavMeshAgent>("Changer");
    placePlayer({0, 0, 10}); // 30 m away
    changer.playerDetected = true;
    changer.alertCheck = true;
    frame();
    EXPECT_TRUE(agent.enabled());
    EXPECT_LT(glm::distance(agent.destination(), position("Hide")), 0.6f) << "off to the hiding point";
    EXPECT_FALSE(changer.muzzleFire->shouldShow);
    run(2.4);
    EXPECT_EQ(count("check1"), 1);
    EXPECT_FALSE(agent.enabled()) << "waits there";
    EXPECT_FALSE(changer.muzzleFire->shouldShow) << "aiming without firing";
    // The aiming pose and the firing flag are separate: here he is posed as if in range while the
    // rifle stays silent.
    EXPECT_TRUE(component<fl::Animator>("Changer").getBool("isClose"));
    EXPECT_EQ(component<fl::Animator>("Changer").currentState(), "aiming");

    placePlayer({35, 0, 25}); // in range: a firing cycle
    run(1.0);
    EXPECT_TRUE(changer.muzzleFire->shouldShow);
    placePlayer({-30, 0, -30}); // out of range again
    run(3.0);
    EXPECT_EQ(count("check1"), 1) << "the fall-back happens once";
}

TEST_F(CoverFighters, ADeadPositionChangerGoesNowhere) {
    auto& changer = component<EnemyAIPOSChanger>("Changer");
    placePlayer({20, 0, 10});
    changer.playerDetected = true;
    changer.alertCheck = true;
    frame();
    run(1.0);
    changer.Damage(100);
    // This ends about 4.2 s after the alert, past the 4.05 s by which a living soldier has logged
    // checkState2 in the round above.
    run(3.2);
    EXPECT_EQ(count("checkState2"), 0) << "the pending move did nothing";
    EXPECT_EQ(changer.counter, 0);
}

} // namespace
} // namespace game::test
