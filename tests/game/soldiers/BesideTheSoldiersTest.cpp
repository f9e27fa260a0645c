// The pistol reticle feedback over soldiers and the wandering runner.
#include "SoldierRange.h"

#include "game/mission/GamePlayManager.h"
#include "game/soldiers/AimScript.h"
#include "game/soldiers/Enemy.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// Checks the reticle's sprite for what the pistol points at, and how the wandering runner counts
// down to a fresh target. The first test gives the manager two sprites, then turns one aiming
// object from target to target in the same scene, so what one case leaves on the reticle carries
// over to the next. The second test adds a bare runner and reads its fields between whole frames.
class BesideTheSoldiers : public SoldierRange {};

TEST_F(BesideTheSoldiers, ReticleShowsWhatThePistolIsAimedAt) {
    auto& gpm = component<GamePlayManager>("GamePlayManager");
    std::string error;
    gpm.pistolEnemyDetected = fl::Sprite::of(fl::TextureCache::get("textures/crosshair_red.png", error));
    gpm.pistolNormal = fl::Sprite::of(fl::TextureCache::get("textures/crosshair_green.png", error));
    ASSERT_TRUE(gpm.pistolEnemyDetected && gpm.pistolNormal) << error;
    auto& reticle = component<fl::Image>("HUD/Crosshair");
    fl::GameObject& aim = world().create("PistolAim");
    aim.addComponent<AimScript>();
    struct Case {
        fl::Vec3 at;
        const char* line;
        const fl::Sprite* sprite;
    };
    const fl::Vec3 from(0, 1.2f, 30);
    // The order matters: the sky changes nothing, so its row expects the sprite the wall row left
    // behind. Straight after SentryB it would find pistolEnemyDetected instead.
    const Case cases[] = {
        {{0, 1.2f, 40}, "CheckAim2", &gpm.pistolEnemyDetected}, // SentryB's body
        {{-18, 1, 25}, "CheckAim3", &gpm.pistolNormal},         // the wall
        {{0, 30, 80}, nullptr, &gpm.pistolNormal},              // the sky keeps the last sprite
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "sky");
        const int before = c.line ? count(c.line) : 0;
        aim.transform().setPosition(from);
        aim.transform().lookAt(c.at);
        frame();
        if (c.line) {
            EXPECT_GT(count(c.line), before);
        }
        EXPECT_TRUE(reticle.sprite == *c.sprite);
    }
}

TEST_F(BesideTheSoldiers, TheRunnerPicksANewPointEveryFewHundredFrames) {
    fl::GameObject& runner = world().create("Runner");
    auto& enemy = runner.addComponent<Enemy>();
    frame();
    const fl::Vec3 first = enemy.targetPosition;
    EXPECT_GE(enemy.timethink, 99);
    EXPECT_LT(enemy.timethink, 500);
    EXPECT_LT(std::abs(first.x), 200.0f);
    EXPECT_LT(std::abs(first.z), 200.0f);
    // At least 99 frames are left here, so ten more cannot reach zero and draw a new count, which
    // would upset the exact subtraction below.
    const int left = enemy.timethink;
    frames(10);
    EXPECT_EQ(enemy.timethink, left - 10) << "counted in frames";
    EXPECT_GT(glm::length(runner.transform().position()), 0.0f) << "on his way";
    EXPECT_NEAR(runner.transform().position().y, 0.0f, 1e-5f) << "on the level";
    // Forcing the count to zero saves waiting out up to 499 frames.
    enemy.timethink = 0;
    frame();
    EXPECT_NE(enemy.targetPosition, first) << "a new point";
}

} // namespace
} // namespace game::test
