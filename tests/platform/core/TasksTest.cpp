// Background tasks as the frame completes them.
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

class BackgroundTasks : public EngineFixture {};

TEST_F(BackgroundTasks, ACompletionThatThrowsIsReportedAndTheOthersStillComplete) {
    std::vector<int> completed;
    for (int i = 0; i < 3; ++i)
        engine().tasks().submit([] {},
                                [&completed, i] {
                                    // The throw comes before push_back, so the task with i == 1
                                    // leaves no entry and the list ends as {0, 2}.
                                    if (i == 1) throw std::runtime_error("the reply was cut short");
                                    completed.push_back(i);
                                },
                                clock().frameCount);
    EXPECT_NO_THROW(frames(3));
    EXPECT_EQ(completed, (std::vector<int>{0, 2}));
    ASSERT_EQ(logged(LogLevel::Error).size(), 1u);
    EXPECT_NE(logged(LogLevel::Error)[0].find("the reply was cut short"), std::string::npos);
    // A completion that throws must still take its task off the pending count, or the count would
    // stay at 1 for work that is over.
    EXPECT_EQ(engine().tasks().pending(), 0u);
}

} // namespace
} // namespace fl::test
