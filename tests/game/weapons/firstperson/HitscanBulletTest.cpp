// The hit-scan round on the soldier range: a body hit deals the round's
// damage, a head hit through a damage handler a head shot of 100 and a
// record of 25, a shooter on the target's layer or a head without a
// handler none, the message for targets without a handler, the local
// player's layer, a miss, and the mark left behind.
#include "FirstPersonRig.h"

#include "game/soldiers/EnemyAI.h"
#include "game/state/GameConstants.h"
#include "game/weapons/HitscanBullet.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/fpkit/FPDamageHandler.h"
#include "platform/fpkit/FPMarkManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class Hitscan : public FirstPersonRig {
public:
    void SetUp() override {
        FirstPersonRig::SetUp();
        loadSoldierRange();
        shooter_ = &world().create("Shooter").transform();
    }
    EnemyAI& sentry() { return *sentryObject().getComponent<EnemyAI>(); }
    fl::GameObject& sentryObject() { return *fl::GameObject::find("SentryB"); }
    fl::GameObject& head() { return sentryObject().transform().find("body/head")->gameObject(); }
    fl::Transform& shooter() { return *shooter_; }
    // A round at `from` facing +Z (towards SentryB, 40 m down the range).
    HitscanBullet& fire(const fl::Vec3& from, const std::function<void(HitscanBullet&)>& tune = {}) {
        return fire(from, fl::Quat(1, 0, 0, 0), tune);
    }
    // A round straight down onto SentryB's helmet: the head's sphere stands
    // a centimetre above the body's box.
    HitscanBullet& fireAtHead(const std::function<void(HitscanBullet&)>& tune = {}) {
        return fire({0, 3, 40}, fl::math::fromEuler({90, 0, 0}), tune);
    }
    HitscanBullet& fire(const fl::Vec3& from, const fl::Quat& facing, const std::function<void(HitscanBullet&)>& tune) {
        fl::GameObject& round = world().create("Round");
        round.setActive(false);
        round.transform().setPositionAndRotation(from, facing);
        round.transform().setLocalScale({0.05f, 0.05f, 0.01f});
        round.addComponent<fl::MeshRenderer>();
        auto& bullet = round.addComponent<HitscanBullet>();
        bullet.SetSource(shooter_);
        if (tune) tune(bullet);
        round.setActive(true);
        frame();
        return bullet;
    }
    static constexpr float kBodyHeight = 1.2f;

private:
    fl::Transform* shooter_ = nullptr;
};

TEST_F(Hitscan, ABodyHitDealsTheRoundsDamageAndLeavesAMark) {
    fl::Ref<fl::GameObject> round(&fire({0, kBodyHeight, 30}).gameObject());
    EXPECT_EQ(sentry().currentHealth, 99) << "the default damage of 1";
    ASSERT_TRUE(round);
    EXPECT_TRUE(round->transform().isChildOf(sentryObject().transform())) << "stuck on as a mark";
    EXPECT_EQ(fl::FPMarkManager::count(), 1);
    EXPECT_NEAR(round->transform().position().z, 40 - 0.25f, 0.05f) << "where the ray met the body's box";
    EXPECT_NEAR(round->transform().lossyScale().x, 0.05f, 1e-4f) << "its own size kept on a scaled target";
    EXPECT_EQ(count("Check"), 0);
}

TEST_F(Hitscan, AHeadThroughADamageHandlerTakesAHeadShotAndARecordOfTwentyFive) {
    // The soldiers' heads carry the handler the head path needs.
    ASSERT_NE(head().getComponent<fl::FPDamageHandler>(), nullptr);
    auto& handler = *head().getComponent<fl::FPDamageHandler>();
    shooter().gameObject().setLayer(30);
    fireAtHead();
    EXPECT_TRUE(sentry().isDead);
    EXPECT_TRUE(sentryObject().getComponent<fl::Animator>()->getBool("isHeadshot")) << "a head-shot death";
    EXPECT_EQ(count("Check"), 1);
    EXPECT_EQ(handler.DamageCount, 1);
    EXPECT_FLOAT_EQ(handler.LastDamage.damage, 25.0f);
    EXPECT_EQ(handler.LastDamage.source, &shooter());
    EXPECT_EQ(handler.LastDamage.type, fl::FPDamageType::Bullet);
    EXPECT_EQ(HitscanBullet::targetDamageHandler(), &handler);
    EXPECT_EQ(GameConstants::enemyDeadCount, 1);
}

TEST_F(Hitscan, AShooterOnTheTargetsLayerDealsNoHeadShot) {
    auto& handler = *head().getComponent<fl::FPDamageHandler>();
    shooter().gameObject().setLayer(sentryObject().layer());
    fireAtHead();
    EXPECT_FALSE(sentry().isDead);
    EXPECT_EQ(sentry().currentHealth, 99) << "the body tag of the soldier the head belongs to still counts";
    EXPECT_EQ(handler.DamageCount, 0);
    EXPECT_EQ(count("Check"), 0);
}

TEST_F(Hitscan, AHeadWithoutADamageHandlerTakesNoHeadShot) {
    head().destroyComponent(*head().getComponent<fl::FPDamageHandler>());
    frame(); // gone with the frame's removals
    shooter().gameObject().setLayer(30);
    fireAtHead();
    EXPECT_FALSE(sentry().isDead);
    EXPECT_EQ(sentry().currentHealth, 99) << "only the body tag's point of the soldier the head belongs to";
    EXPECT_EQ(count("Check"), 0);
    EXPECT_FALSE(GameConstants::isHeadshot);
    EXPECT_EQ(HitscanBullet::targetDamageHandler(), nullptr);
}

TEST_F(Hitscan, WithoutADamageHandlerTheTargetCanBeToldByMessage) {
    fire({0, kBodyHeight, 30}, [](HitscanBullet& b) { b.RequireDamageHandler = false; });
    EXPECT_EQ(sentry().currentHealth, 98) << "the body hit and the Damage message, 1 each";
    fire({0, kBodyHeight, 30});
    EXPECT_EQ(sentry().currentHealth, 97) << "a handler is required by default: the body hit only";
}

TEST_F(Hitscan, TheLocalPlayersOwnLayerIsSeenThroughOnlyByHisRounds) {
    fl::GameObject& own = world().create("OwnBody");
    own.setLayer(30);
    own.addComponent<fl::BoxCollider>().setSize({2, 3, 0.5f});
    own.transform().setPosition({0, 1, 32});
    fl::Physics::syncTransforms();
    fire({0, kBodyHeight, 30});
    EXPECT_EQ(sentry().currentHealth, 100) << "a stranger's round meets the body on layer 30";
    shooter().gameObject().setLayer(30);
    fire({0, kBodyHeight, 30});
    EXPECT_EQ(sentry().currentHealth, 99) << "the player's own round passes it";
}

TEST_F(Hitscan, AMissRemovesTheRound) {
    // The round may be gone within its first frame, so it is held by a
    // reference taken before it flies.
    fl::Ref<fl::GameObject> round;
    fire({0, kBodyHeight, 30}, [&round](HitscanBullet& b) {
        b.Range = 5;
        round = fl::Ref<fl::GameObject>(&b.gameObject());
    });
    frame();
    EXPECT_FALSE(round);
    EXPECT_EQ(sentry().currentHealth, 100);
}

} // namespace
} // namespace game::test
