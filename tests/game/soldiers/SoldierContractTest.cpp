// The soldier contract shared by the three enemy kinds: damage, the 1-point
// kill rule, head-shot and body kills, one count per soldier, the kill
// counter, removal 2.2 s after death and the head-shot label.
#include "SoldierRange.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/EnemyAI.h"
#include "game/soldiers/EnemyAIBase.h"
#include "game/soldiers/EnemyAICrouch.h"
#include "game/soldiers/EnemyAIPOSChanger.h"
#include "game/soldiers/SoldiersLibrary.h"
#include "game/state/GameConstants.h"
#include "game/weapons/MuzzleFire.h"
#include "platform/anim/Animator.h"
#include "platform/camera/MinimapMarker.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/Registry.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test {
namespace {

// Both helpers look the component up by object path on each call, so they keep no reference that a
// reload() would leave stale.
class SoldierContract : public SoldierRange {
protected:
    bool param(const std::string& soldier, const char* name) {
        return component<fl::Animator>(soldier).getBool(name);
    }
    std::string counterText() { return component<fl::Text>("HUD/KillCounter").text; }
};

// One hit on each kind from a given health, with or without the head-shot flag.
TEST_F(SoldierContract, OneHitOnEachKind) {
    struct Case {
        // Each row reads as starting health, head-shot flag and amount, then what must follow: 51
        // - 50 leaves 1 and kills, 52 - 50 leaves 2 and does not, and a head hit of 100 from 150
        // leaves 50 and a living soldier.
        int health;
        bool headshot;
        int amount;
        bool dies;
        bool flagAfter;
    };
    const Case cases[] = {
        {100, false, 50, false, false}, // half health left
        {51, false, 50, true, false},   // a hit that leaves exactly 1 kills
        {52, false, 50, false, false},  // 2 left lives
        {100, true, 100, true, false},  // head-shot kill clears the flag
        {150, true, 100, false, true},  // a head hit that does not kill leaves the flag
    };
    const char* kinds[] = {"SentryB", "Crouch", "Changer"};
    for (const char* kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " from " + std::to_string(c.health) + (c.headshot ? " head" : " body"));
            // A fresh scene for every row, since health, the death flag and the Animator
            // parameters would otherwise carry over from the row before.
            reload();
            GameConstants::isHeadshot = c.headshot;
            // Taken after the reload, so the later check measures a difference and does not depend
            // on what the counter held when the row began.
            const int kills = GameConstants::enemyDeadCount;
            // Generic, so that each kind is hit through its own class. No frame runs between the
            // hit and the checks, so they see what Damage itself left behind, before the soldier's
            // own update can change shouldShow.
            auto hit = [&](auto& soldier) {
                soldier.currentHealth = c.health;
                soldier.Damage(c.amount);
                // Health is plain subtraction even on a kill: the row from 51 ends dead with 1
                // point left, not 0.
                EXPECT_EQ(soldier.currentHealth, c.health - c.amount);
                EXPECT_EQ(soldier.isDead, c.dies);
                EXPECT_TRUE(soldier.muzzleFire->shouldShow == false);
            };
            if (std::string(kind) == "SentryB") hit(component<EnemyAI>(kind));
            else if (std::string(kind) == "Crouch") hit(component<EnemyAICrouch>(kind));
            else hit(component<EnemyAIPOSChanger>(kind));
            EXPECT_EQ(GameConstants::enemyDeadCount, kills + (c.dies ? 1 : 0));
            EXPECT_EQ(GameConstants::isHeadshot, c.flagAfter);
            // A killing body hit sets "isHit" as well as "isDead", so the row from 51 expects both
            // to be true at once.
            EXPECT_EQ(param(kind, "isHit"), !c.headshot) << "a head-shot hit never sets isHit";
            EXPECT_EQ(param(kind, "isHeadshot"), c.dies && c.headshot);
            EXPECT_EQ(param(kind, "isDead"), c.dies && !c.headshot);
            // The flag belongs to no soldier, and the row from 150 leaves it set, so it is put
            // back by hand before the next reload runs its frame.
            GameConstants::isHeadshot = false;
        }
    }
}

TEST_F(SoldierContract, TwoBodyHitsKillOnTheSecondAndTheBodyGoesAfterTwoPointTwoSeconds) {
    auto& sentry = component<EnemyAI>("SentryB");
    sentry.Damage(50);
    EXPECT_FALSE(sentry.isDead);
    EXPECT_TRUE(object("SentryB/HealthBar").activeSelf()) << "a hit shows the health bar";
    // Slightly more than the 0.5 s timer, so that a timer falling due on a frame boundary has
    // certainly run.
    run(0.55);
    EXPECT_FALSE(param("SentryB", "isHit")) << "notHitted 0.5 s after the hit";

    // The second 50 takes the sentry from 50 to 0, below the 1-point limit.
    sentry.Damage(50);
    ASSERT_TRUE(sentry.isDead);
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    EXPECT_EQ(count("EnemyDeath1"), 1);
    EXPECT_EQ(counterText(), "1 / 10");
    // The reference can be held to the end of the test because the body is switched off rather
    // than destroyed: activeSelf() is still asked of it after the removal.
    fl::GameObject& body = object("SentryB");
    // None of these checks waits for a frame, so the death has to do all of this inside the Damage
    // call. With its box collider off the body has nothing to rest on, which is why it must be
    // kinematic too.
    EXPECT_FALSE(body.getComponent<fl::BoxCollider>()->enabled());
    EXPECT_FALSE(body.getComponent<fl::SphereCollider>()->enabled()) << "the detection volume";
    EXPECT_FALSE(body.getComponent<fl::NavMeshAgent>()->enabled());
    EXPECT_TRUE(body.getComponent<fl::Rigidbody>()->isKinematic());
    EXPECT_FALSE(body.getComponent<fl::MinimapMarker>()->visible);
    EXPECT_FALSE(object("SentryB/HealthBar").activeSelf());
    EXPECT_FALSE(object("HUD/HeadshotText").activeSelf()) << "a body kill shows no label";

    run(0.5);
    auto& animator = component<fl::Animator>("SentryB");
    EXPECT_EQ(animator.currentState(), "dead") << "the dead pose shows";
    // The lying pose is a quarter turn about x, which toEuler reports as 270 degrees rather than
    // -90.
    EXPECT_NEAR(fl::math::toEuler(object("SentryB/body").transform().localRotation()).x, 270.0f, 1.0f);
    // 0.5 + 1.6 makes 2.1 s since death, just short of the removal. The next 0.15 s makes 2.25 s,
    // so the two checks close in on 2.2 s from both sides.
    run(1.6);
    EXPECT_TRUE(body.activeSelf()) << "2.1 s after death";
    run(0.15);
    EXPECT_FALSE(body.activeSelf()) << "switched off 2.2 s after death";
    // Checked again after the removal, which must not count the soldier a second time.
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
}

// Where the kinds part ways: the "isHit" line, whether a head hit brings
// the hit pose (and its end) and whether that end resumes fire, and what
// each death switches off (a crouching soldier has no agent to stop).
TEST_F(SoldierContract, EachKindTakesHitsAndDiesItsOwnWay) {
    struct Case {
        const char* kind;
        bool logsHits;
        bool headHitPoseEnds; // a head hit that does not kill sets "isHit" false 0.5 s on
        // Whether notHitted() sets muzzleFire->shouldShow back to true.
        bool poseEndResumesFire;
        bool hasAgent;
    };
    const Case cases[] = {
        {"SentryB", false, true, true, true},
        {"Crouch", true, true, true, false},
        {"Changer", true, false, false, true},
    };
    for (const Case& c : cases) {
        for (bool headShot : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + (headShot ? ", head" : ", body"));
            reload();
            // The count runs on across the cases, so the hit is judged by the difference from this
            // baseline.
            const int hitLines = count("isHit");
            // Found through the base class, so one body of code serves all three kinds.
            EnemyAIBase& soldier = component<EnemyAIBase>(c.kind);
            // Enough health for the first hit to wound without killing: 200 - 50 leaves 150, and
            // the later hit of 200 takes it to -50.
            soldier.currentHealth = 200;
            // A head hit does not set "isHit" itself, so it is set by hand here. Only then can the
            // check 0.55 s later tell a kind that ends the pose after a head hit from one that
            // leaves it.
            component<fl::Animator>(c.kind).setBool("isHit", true);
            GameConstants::isHeadshot = headShot;
            soldier.Damage(50);
            // A head hit that does not kill leaves the flag set, so it is cleared here before the
            // soldier's frames run.
            GameConstants::isHeadshot = false;
            EXPECT_EQ(count("isHit") - hitLines, c.logsHits && !headShot ? 1 : 0);
            run(0.55);
            // True just for the Changer after a head hit. After a body hit all three kinds clear
            // the parameter.
            EXPECT_EQ(param(c.kind, "isHit"), headShot && !c.headHitPoseEnds);
            soldier.muzzleFire->shouldShow = false; // the soldier's own frames set it as they like
            // Called directly with no frame in between, so the value read next can come from this
            // call alone.
            soldier.notHitted();
            EXPECT_EQ(soldier.muzzleFire->shouldShow, c.poseEndResumesFire);

            // The same soldier now dies from the same sort of hit that wounded him, so both halves
            // of a case share one head-or-body setting.
            GameConstants::isHeadshot = headShot;
            soldier.Damage(200);
            ASSERT_TRUE(soldier.isDead);
            EXPECT_EQ(param(c.kind, headShot ? "isHeadshot" : "isDead"), true);
            fl::GameObject& body = object(c.kind);
            EXPECT_FALSE(body.getComponent<fl::BoxCollider>()->enabled());
            EXPECT_FALSE(body.getComponent<fl::SphereCollider>()->enabled());
            EXPECT_TRUE(body.getComponent<fl::Rigidbody>()->isKinematic());
            if (c.hasAgent) EXPECT_FALSE(body.getComponent<fl::NavMeshAgent>()->enabled());
            else EXPECT_EQ(body.getComponent<fl::NavMeshAgent>(), nullptr);
        }
    }
}

TEST_F(SoldierContract, HeadShotKillPlaysTheLabelAndClearsTheFlag) {
    auto& sentry = component<EnemyAI>("SentryB");
    fl::GameObject& label = object("HUD/HeadshotText");
    GameConstants::isHeadshot = true;
    sentry.Damage(100);
    ASSERT_TRUE(sentry.isDead);
    EXPECT_FALSE(GameConstants::isHeadshot);
    EXPECT_TRUE(label.activeSelf());
    // The kill itself picks the label's variant, so the number is already in range before any
    // frame has run.
    EXPECT_GE(sentry.animationNumber(), 1);
    EXPECT_LE(sentry.animationNumber(), 5);
    EXPECT_EQ(counterText(), "1 / 10");
    EXPECT_GT(fl::Tween::countOn(label), 0u) << "scaling in";
    run(0.8);
    EXPECT_NEAR(label.transform().localScale().x, 1.0f, 0.02f) << "in after 0.7 s";
    // With no tween left at 0.8 s, the ones found at 1.1 s must be new, which shows that the
    // scaling out starts by itself.
    EXPECT_EQ(fl::Tween::countOn(label), 0u);
    run(0.3);
    EXPECT_GT(fl::Tween::countOn(label), 0u) << "scaled out from 1 s";
    // The runs add up to 0.8, 1.1, 2.05 and finally 2.25 s after the kill, so the second scaling
    // out is caught in the short time between 2 s and the removal at 2.2 s.
    run(0.95);
    EXPECT_GT(fl::Tween::countOn(label), 0u) << "and once more from 2 s";
    EXPECT_EQ(component<fl::Animator>("SentryB").currentState(), "headShotDead");
    run(0.2);
    EXPECT_FALSE(object("SentryB").activeSelf());
}

TEST_F(SoldierContract, LabelVariantsCoverOneToFive) {
    auto& sentry = component<EnemyAI>("SentryB");
    std::set<int> seen;
    // With even odds, 200 draws miss a given variant with a chance of 0.8 to the power 200, about
    // 4e-20, so the test does not fail by bad luck. Comparing whole sets also rules out numbers
    // outside 1 to 5.
    for (int i = 0; i < 200; ++i) {
        sentry.tweenScale();
        seen.insert(sentry.animationNumber());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(SoldierContract, LaterHitsCountNoSecondKill) {
    auto& changer = component<EnemyAIPOSChanger>("Changer");
    // A body hit from full health, 100 to 0, so the soldier is already dead when the loop begins.
    changer.Damage(100);
    ASSERT_TRUE(changer.isDead);
    // Hits 0 and 2 are head hits, 1 and 3 body hits, so both ways of dying are tried on a soldier
    // who is already dead. No time passes in the loop, so the 2.3 s below still count from the
    // first hit.
    for (int i = 0; i < 4; ++i) {
        GameConstants::isHeadshot = i % 2 == 0;
        changer.Damage(50);
    }
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
    EXPECT_FALSE(object("Changer/HealthBar").activeSelf()) << "no empty bar over the body, whatever hits it later";
    EXPECT_FALSE(GameConstants::isHeadshot) << "a head hit on the fallen body leaves no flag for the next kill";
    run(2.3);
    EXPECT_FALSE(object("Changer").activeSelf());
    EXPECT_EQ(count("EnemyDeath1"), 1);
}

TEST_F(SoldierContract, KillCounterShowsKillsOfTheTarget) {
    component<EnemyAI>("SentryA").Damage(100);
    // Not reset by hand afterwards: the head-shot kill of the crouching soldier clears it, so the
    // hits on SentryC are body hits.
    GameConstants::isHeadshot = true;
    component<EnemyAICrouch>("Crouch").Damage(100);
    // Two hits but one kill: 100 - 60 leaves 40 and a living sentry, then 40 - 60 is -20. Together
    // with SentryA and Crouch that makes 3.
    component<EnemyAI>("SentryC").Damage(60);
    component<EnemyAI>("SentryC").Damage(60);
    EXPECT_EQ(counterText(), "3 / 10");
    EXPECT_EQ(GameConstants::enemyDeadCount, 3);
}

// A soldier whose weapon or rifle reference is left empty in the scene still
// takes hits and dies; each missing reference skips its own step with one
// warning in his life.
TEST_F(SoldierContract, ASoldierWithAnEmptyWeaponOrRifleStillDies) {
    const char* kinds[] = {"SentryB", "Crouch", "Changer"};
    const char* fields[] = {"muzzleFire", "rifle"};
    for (const char* kind : kinds) {
        // Each field is made a std::string so that the comparison below tests its text and not a
        // pointer.
        for (const std::string field : fields) {
            SCOPED_TRACE(std::string(kind) + " without " + field);
            reload();
            // The log is judged by what is added after this point, since the first frame run by
            // reload() may have written lines of its own.
            const auto warningsBefore = logged(fl::LogLevel::Warning).size();
            const auto errorsBefore = logged(fl::LogLevel::Error).size();
            const int kills = GameConstants::enemyDeadCount;
            EnemyAIBase& soldier = component<EnemyAIBase>(kind);
            if (field == "muzzleFire") soldier.muzzleFire = {};
            else soldier.rifle = {};
            // Puts the soldier on alert for half a second before the first hit, so that his own
            // frames also run with the reference empty.
            soldier.playerDetected = true;
            soldier.alertCheck = true;
            run(0.5);
            // Sent as a message by name instead of a C++ call, so the hit takes the route that
            // does not know the soldier's class.
            object(kind).sendMessage("Damage", 50);
            // Longer than the 0.5 s hit pose, so that its end also runs without the reference
            // before the second hit kills.
            run(0.6);
            object(kind).sendMessage("Damage", 50);
            run(0.5);
            EXPECT_EQ(soldier.currentHealth, 0);
            EXPECT_TRUE(soldier.isDead);
            EXPECT_EQ(GameConstants::enemyDeadCount, kills + 1);
            const auto all = logged(fl::LogLevel::Warning);
            // Keeps the warnings added since the baseline. The cast is there because iterator
            // arithmetic takes a signed offset.
            const std::vector<std::string> warnings(all.begin() + static_cast<std::ptrdiff_t>(warningsBefore), all.end());
            // Exactly one, although many frames and two hits met the empty reference. The message
            // tests for an empty list first because back() on one is undefined, and the ASSERT
            // stops the test before warnings[0] is read.
            ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings.back());
            EXPECT_NE(warnings[0].find(field), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find(kind), std::string::npos) << warnings[0];
            EXPECT_EQ(logged(fl::LogLevel::Error).size(), errorsBefore);
        }
    }
}

// The kinds share the common fields, yet each writes and dumps them in its
// own order, its own fields among them.
TEST(SoldierKinds, EachKindListsItsFieldsAndOperationsInItsOwnOrder) {
    // A plain TEST has no fixture to register the types, so the test does it before asking the
    // registry for them.
    registerSoldiersLibrary();
    struct Case {
        const char* kind;
        std::vector<std::string> fields, ops;
    };
    // The operations common to all three kinds, in the order each must list them before its own.
    const std::vector<std::string> ops = {"Damage", "changeAnimatorBool", "notHitted", "headShotText",
                                          "destroyBody", "tweenScale", "tweenRescale"};
    // Takes both lists by value, so ops itself stays unchanged and can be extended again for the
    // next kind.
    auto plus = [](std::vector<std::string> a, std::vector<std::string> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The order differs even among shared fields: "alertCheck" follows "enemyHealthbar" in the
    // first two kinds but precedes it in EnemyAIPOSChanger.
    for (const Case& c : {
             Case{"EnemyAI",
                  {"gpm", "currentHealth", "target", "muzzleFire", "rifle", "enemyFellow", "distance", "playerDetected",
                   "isDead", "enemyHealthbar", "alertCheck", "solider", "animNumer", "oneTimeCheck", "fellowDetected",
                   "zombieHitSound", "zombieAttackSound", "zombieDeathSound", "walk", "run", "shooting"},
                  ops},
             Case{"EnemyAICrouch",
                  {"gpm", "currentHealth", "target", "muzzleFire", "rifle", "enemyFellow", "distance", "playerDetected",
                   "isDead", "enemyHealthbar", "alertCheck", "solider", "animNumer", "oneTimeCheck", "enemyShootTimeCheck",
                   "fellowDetected", "zombieHitSound", "zombieAttackSound", "zombieDeathSound", "walk", "run", "shooting"},
                  plus(ops, {"changeState", "changeStateToCrouch"})},
             Case{"EnemyAIPOSChanger",
                  {"gpm", "currentHealth", "target", "muzzleFire", "rifle", "des1", "des2", "des3", "hide", "counter",
                   "enemyFellow", "distance", "playerDetected", "isDead", "alertCheck", "enemyHealthbar", "solider",
                   "animNumer", "oneTimeCheck", "enemyShootTimeCheck", "lookAtPlayer", "fellowDetected", "detectedOnHit",
                   "zombieHitSound", "zombieAttackSound", "zombieDeathSound", "walk", "run", "shooting"},
                  plus(ops, {"changeState", "changeStateToCrouch", "detectedOutofRange"})}}) {
        SCOPED_TRACE(c.kind);
        const fl::TypeInfo* type = fl::Registry::global().find(c.kind);
        ASSERT_NE(type, nullptr);
        std::vector<std::string> fields, typeOps;
        for (const auto& f : type->fields) fields.emplace_back(f.name);
        for (const auto& o : type->ops) typeOps.emplace_back(o.name);
        // Compared element by element, so a renamed, moved, missing or extra entry fails, not just
        // a different set of names.
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(typeOps, c.ops);
    }
}

} // namespace
} // namespace game::test
