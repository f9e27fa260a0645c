// The cut-scene camera's trailing and the working machines' ranges, run in
// a world of their own on a fixed step.
#include "game/GameLibrary.h"
#include "game/events/CraneAnimations.h"
#include "game/events/SmoothFollow.h"
#include "game/state/GameConstants.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Runs the follow camera and the crane component on objects built by hand, stepping the world
// frame by frame and reading the transforms back. The fixture sets two GameConstants statics, the
// entry flag and the active character, before and after a test, because statics outlive the world
// and would leak into the next test. The machine tests fill the component's part references
// themselves and choose the machine through activeCharacter. The angle test calls
// follow::lerpAngle directly and needs no world.
class CameraAndMachines : public fl::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        registerGameLibrary();
        GameConstants::entryCheck = false;
        GameConstants::activeCharacter = 1;
    }
    void TearDown() override {
        GameConstants::entryCheck = false;
        GameConstants::activeCharacter = 1;
        EngineFixture::TearDown();
    }
};

TEST(SmoothFollowAngles, TurnTheShorterWayRound) {
    struct Case { float from, to, t, expected; };
    // From 350 to 10 is +20 the short way; half of that gives 360, which must come back wrapped to
    // 0. An exact half turn follows the sign of the plain difference: 90 to 270 climbs by 45 to
    // 135, 200 to 20 drops by 90 to 110. A t of 2 is held at 1.
    const Case cases[] = {{350, 10, 0.5f, 0}, {10, 350, 0.5f, 0}, {90, 270, 0.25f, 135}, {0, 90, 1.0f, 90},
                          {0, 90, 2.0f, 90}, {200, 20, 0.5f, 110}};
    for (const auto& c : cases)
        EXPECT_NEAR(follow::lerpAngle(c.from, c.to, c.t), c.expected, 1e-3f) << c.from << " -> " << c.to;
}

TEST_F(CameraAndMachines, TheCameraSettlesBehindAndAboveItsTargetLookingAtIt) {
    fl::GameObject& target = world().create("Target");
    target.transform().setPosition({10, 2, 5});
    // Yaw 90 swings +Z round to +X, so behind means a smaller x: 10 - 5 = 5. The height is 2 + 3 =
    // 5 and z stays 5, hence three equal expectations.
    target.transform().setEulerAngles({0, 90, 0}); // facing +X
    fl::GameObject& camera = world().create("Camera");
    camera.transform().setPosition({0, 30, -40});
    auto& follow = camera.addComponent<SmoothFollow>();
    follow.target.reset(&target.transform());
    follow.distance = 5;
    follow.height = 3;
    frame();
    const float firstHeight = camera.transform().position().y;
    EXPECT_LT(firstHeight, 30.0f) << "it eases down";
    EXPECT_GT(firstHeight, 5.0f) << "not in one frame";
    advance(10.0);
    const fl::Vec3 at = camera.transform().position();
    EXPECT_NEAR(at.x, 5.0f, 0.05f) << "5 m behind a target facing +X";
    EXPECT_NEAR(at.z, 5.0f, 0.05f);
    EXPECT_NEAR(at.y, 5.0f, 0.05f) << "3 m above it";
    const fl::Vec3 toTarget = glm::normalize(target.transform().position() - at);
    // A dot product of 0.999 allows about 2.6 degrees of aiming error.
    EXPECT_GT(glm::dot(camera.transform().forward(), toTarget), 0.999f);
}

TEST_F(CameraAndMachines, WithoutATargetTheCameraStaysPut) {
    fl::GameObject& camera = world().create("Camera");
    camera.transform().setPosition({1, 2, 3});
    camera.addComponent<SmoothFollow>();
    frames(5);
    EXPECT_EQ(camera.transform().position(), fl::Vec3(1, 2, 3));
}

TEST_F(CameraAndMachines, EachMachineHoldsItsPartsInsideTheirRangesAboutOneAxis) {
    auto& crane = world().create("Crane").addComponent<CraneAnimations>();
    // Points at the component's own reference field, so the later check reads the part through the
    // crane.
    struct Part { fl::Ref<fl::GameObject>* field; fl::Vec3 held; };
    auto part = [&](const char* name, fl::Vec3 start) {
        fl::GameObject& o = world().create(name);
        o.transform().setLocalEulerAngles(start);
        return &o;
    };
    // Each part starts turned off its axis or out of its range.
    struct Case { int character; std::vector<Part> parts; };
    std::vector<Case> cases;
    crane.cutterMainBody.reset(part("cutterMainBody", {10, 0, 150}));
    crane.cutterHand.reset(part("cutterHand", {20, 0, 0}));
    crane.cutterTool.reset(part("cutterTool", {20, 30, 0}));
    cases.push_back({1, {{&crane.cutterMainBody, {0, 0, 100}}, {&crane.cutterHand, {50, 0, 0}},
                         {&crane.cutterTool, {60, 0, 0}}}});
    // The body rises from 1 to its lower limit 2 and the hand drops from 80 to 45, while the
    // tool's 20 is in range and must pass unchanged.
    crane.hammerMainBody.reset(part("hammerMainBody", {0, 0, 1}));
    crane.hammerHand.reset(part("hammerHand", {0, 80, 0}));
    crane.hammerTool.reset(part("hammerTool", {0, 20, 0}));
    cases.push_back({2, {{&crane.hammerMainBody, {0, 0, 2}}, {&crane.hammerHand, {0, 45, 0}},
                         {&crane.hammerTool, {0, 20, 0}}}});
    crane.excavatorMainBody.reset(part("excavatorMainBody", {0, 0, 200}));
    crane.excavatorHand.reset(part("excavatorHand", {30, 0, 0}));
    crane.excavatorTool.reset(part("excavatorTool", {70, 0, 0}));
    crane.excavatorScoop.reset(part("excavatorScoop", {1, 0, 0}));
    cases.push_back({3, {{&crane.excavatorMainBody, {0, 0, 130}}, {&crane.excavatorHand, {30, 0, 0}},
                         {&crane.excavatorTool, {60, 0, 0}}, {&crane.excavatorScoop, {2, 0, 0}}}});
    crane.truckBasket.reset(part("truckBasket", {0, 0, 20}));
    cases.push_back({4, {{&crane.truckBasket, {0, 270, 50}}}}); // y -90 reads as 270

    for (const auto& c : cases) {
        GameConstants::activeCharacter = c.character;
        // One frame has to be enough: the parts are clamped at once, not eased into range.
        frame();
        for (const auto& p : c.parts) {
            const fl::Vec3 angles = (*p.field)->transform().localEulerAngles();
            // Adding a turn before taking the remainder makes -90 and 270 compare alike, as both
            // become 270.
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(std::fmod(angles[axis] + 360.0f, 360.0f), p.held[axis], 0.05f)
                    << "machine " << c.character << ", " << (*p.field)->name() << ", axis " << axis;
        }
    }
}

TEST_F(CameraAndMachines, NothingMovesWhileTheEntryFlagIsSet) {
    auto& crane = world().create("Crane").addComponent<CraneAnimations>();
    fl::GameObject& body = world().create("cutterMainBody");
    body.transform().setLocalEulerAngles({0, 0, 150});
    crane.cutterMainBody.reset(&body);
    GameConstants::entryCheck = true;
    frames(3);
    EXPECT_NEAR(body.transform().localEulerAngles().z, 150.0f, 0.05f);
    // The same body now drops to 100 in one frame, which proves that the flag, not a badly wired
    // part, held it at 150.
    GameConstants::entryCheck = false;
    frame();
    EXPECT_NEAR(body.transform().localEulerAngles().z, 100.0f, 0.05f);
}

} // namespace
} // namespace game
