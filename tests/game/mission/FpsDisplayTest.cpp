// The development frame-rate readout over the intervals a scene can give it.
#include "game/mission/FpsDisplay.h"
#include "support/EngineFixture.h"

#include "platform/core/Clock.h"

namespace game::test {
namespace {

class Fps : public fl::test::EngineFixture {};

TEST_F(Fps, TheReadoutCountsFramesOverItsIntervalAndStaysSaneWhenPausedOrGivenNone) {
    struct Case {
        float interval;
        float timeScale;
        int fps;
    };
    // At 60 frames a second of real time.
    const Case cases[] = {{0.2f, 1.0f, 60}, {0.0f, 1.0f, 60}, {-1.0f, 1.0f, 60}, {0.0f, 0.0f, 0}, {-1.0f, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", time scale " << c.timeScale);
        FpsDisplay& readout = world().create("fps").addComponent<FpsDisplay>();
        readout.interval = c.interval;
        readout.startTime = static_cast<float>(fl::Time::time());
        fl::Time::setTimeScale(c.timeScale);
        frames(30);
        EXPECT_NEAR(readout.fps, c.fps, 1);
        fl::Time::setTimeScale(1.0f);
    }
}

} // namespace
} // namespace game::test
