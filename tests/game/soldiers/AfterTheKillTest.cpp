// What is left of a soldier once he is killed: no shot ever comes from him
// again, whatever reaches his fallen body, and his weapon's muzzle cycle
// ends with the body that carries it.
#include "SoldierRange.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/EnemyAIBase.h"
#include "game/state/GameConstants.h"
#include "game/weapons/MuzzleFire.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class AfterTheKill : public SoldierRange {
protected:
    // The soldier at `kind`, alerted with the player standing at `player`
    // (within his range) and held where he stands, after `seconds` of the
    // fight. The other enemies are switched off, so that every shot at the
    // player is his.
    EnemyAIBase& fighting(const std::string& kind, const fl::Vec3& player, double seconds = 1.5) {
        for (const char* other : {"SentryA", "SentryB", "SentryC", "Crouch", "Changer"})
            if (kind != other) object(other).setActive(false);
        if (auto* agent = object(kind).getComponent<fl::NavMeshAgent>()) agent->setSpeed(0.0f);
        placePlayer(player);
        EnemyAIBase& soldier = component<EnemyAIBase>(kind);
        soldier.playerDetected = true;
        soldier.alertCheck = true;
        run(seconds);
        return soldier;
    }
    float playerHealth() { return component<fl::Slider>("HUD/HealthBar").value(); }
};

struct Fighter {
    const char* kind;
    fl::Vec3 player; // where the player stands, within the soldier's range
};
const Fighter kFighters[] = {
    {"SentryB", {0, 0, 32}},
    {"Crouch", {-22, 0, 10}},
    {"Changer", {18, 0, 10}},
};

TEST_F(AfterTheKill, NoShotComesFromASoldierOnceHeIsKilled) {
    for (const Fighter& f : kFighters) {
        for (bool headShot : {false, true}) {
            SCOPED_TRACE(std::string(f.kind) + (headShot ? ", head-shot kill" : ", body kill"));
            reload();
            EnemyAIBase& soldier = fighting(f.kind, f.player);
            MuzzleFire& muzzle = component<MuzzleFire>(std::string(f.kind) + "/Rifle");
            ASSERT_TRUE(muzzle.shouldShow) << "he is firing when he is killed";

            GameConstants::isHeadshot = headShot;
            soldier.Damage(100);
            ASSERT_TRUE(soldier.isDead);
            const float nextFire = muzzle.nextFire;
            const float health = playerHealth();

            // The end of the hit pose, half a second on, must not re-arm him.
            soldier.notHitted();
            EXPECT_FALSE(muzzle.shouldShow);
            EXPECT_FALSE(object(std::string(f.kind) + "/body/head").getComponent<fl::SphereCollider>()->enabled())
                << "the fallen head takes no rounds";

            // Another hit just before the body is switched off: its hit pose
            // ends on a body that is gone.
            run(1.9);
            GameConstants::isHeadshot = true;
            object(f.kind).sendMessage("Damage", 100);
            run(15.0);
            EXPECT_FALSE(object(f.kind).activeSelf());
            EXPECT_EQ(muzzle.nextFire, nextFire) << "no shot after the kill";
            EXPECT_EQ(playerHealth(), health);
            EXPECT_FALSE(muzzle.isInvoking()) << "the muzzle cycle ended with the body";
        }
    }
    EXPECT_TRUE(logged(fl::LogLevel::Error).empty());
}

TEST_F(AfterTheKill, ARoundIntoTheFallenHeadPassesThrough) {
    fighting("SentryB", {0, 0, 32});
    auto& sentry = component<EnemyAIBase>("SentryB");
    sentry.Damage(100);
    run(0.6); // lying in the dead pose
    const fl::Vec3 head = object("SentryB/body/head").transform().position();
    const int headHits = count("headShot waj gaye !!");
    shoot({0.5f, 1.6f, 32.0f}, head);
    run(0.5);
    EXPECT_EQ(count("headShot waj gaye !!"), headHits);
    EXPECT_FALSE(object("SentryB/HealthBar").activeSelf()) << "the round never reached him";
}

TEST_F(AfterTheKill, AWeaponSwitchedOffStopsItsCycleAndStartsAgainWhenSwitchedOn) {
    fighting("SentryB", {0, 0, 32});
    MuzzleFire& muzzle = component<MuzzleFire>("SentryB/Rifle");
    ASSERT_TRUE(muzzle.shouldShow);
    object("SentryB").setActive(false);
    const float nextFire = muzzle.nextFire;
    const float health = playerHealth();
    run(3.0);
    EXPECT_EQ(muzzle.nextFire, nextFire) << "nothing fires from a switched-off body";
    EXPECT_EQ(playerHealth(), health);
    EXPECT_FALSE(muzzle.isInvoking());

    object("SentryB").setActive(true);
    run(2.0);
    EXPECT_GT(muzzle.nextFire, nextFire) << "a living soldier switched on again fires again";
    EXPECT_LT(playerHealth(), health);
}

} // namespace
} // namespace game::test
