#include "support/EngineFixture.h"

#include "platform/core/World.h"
#include "platform/tween/Spinner.h"
#include "platform/tween/TweenLibrary.h"

namespace fl::test {
namespace {

class Spinners : public EngineFixture {
protected:
    void SetUp() override {
        registerTweenLibrary();
        EngineFixture::SetUp();
        dt = 0.05;
    }
};

TEST_F(Spinners, ASpinnerTurnsAboutItsOwnAxisInGameTimeWhileEnabled) {
    auto& hub = world().create("Hub");
    hub.transform().setLocalEulerAngles({0, 90, 0}); // its own x now lies along the world's -z
    auto& spinner = hub.addComponent<Spinner>();
    spinner.degreesPerSecond = {90, 0, 0};
    frame(); // start
    const Quat begin = hub.transform().rotation();
    advance(1.0);
    // A quarter turn about its own x axis: the world's direction of that axis is unchanged,
    // its up now points where its forward did.
    const Quat turned = hub.transform().rotation();
    EXPECT_NEAR(glm::dot(turned * Vec3(1, 0, 0), begin * Vec3(1, 0, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(turned * Vec3(0, 1, 0), begin * Vec3(0, 0, 1)), 1.0f, 1e-3f);

    for (const auto& [enabled, scale] : {std::pair{false, 1.0f}, std::pair{true, 0.0f}}) {
        spinner.setEnabled(enabled);
        clock().timeScale = scale;
        const Quat held = hub.transform().rotation();
        advance(1.0);
        EXPECT_NEAR(std::abs(glm::dot(hub.transform().rotation(), held)), 1.0f, 1e-6f)
            << (enabled ? "paused" : "disabled") << " it holds still";
    }
}

} // namespace
} // namespace fl::test
