/*
 * Runs a file-backed event queue against real files under tempDir() and checks the promises a
 * sender relies on. Events come back oldest first with rising ids, and removal goes by id rather
 * than by count. Two tests open the same path a second time, which shows that events and the
 * dropped count live in the file and not in the object.
 */
#include "platform/services/AnalyticsQueue.h"

#include "platform/core/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fl::test {
namespace {

TEST(AnalyticsQueue, KeepsEventsInOrderUntilRemoved) {
    AnalyticsQueue q;
    std::string error;
    ASSERT_TRUE(q.open(tempDir() + "/queue.db", error)) << error;
    for (const char* b : {"{\"n\":1}", "{\"n\":2}", "{\"n\":3}"}) ASSERT_TRUE(q.append(b));
    auto batch = q.oldest(2);
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].body, "{\"n\":1}");
    EXPECT_EQ(batch[1].body, "{\"n\":2}");
    EXPECT_LT(batch[0].id, batch[1].id);
    ASSERT_TRUE(q.removeThrough(batch[1].id));
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q.oldest(10)[0].body, "{\"n\":3}");
}

TEST(AnalyticsQueue, PastCapacityTheOldestAreDroppedAndCountedAcrossRestarts) {
    const std::string path = tempDir() + "/queue.db";
    std::string error;
    log::forgetRepeats();
    std::vector<std::string> warnings;
    const int sink = log::addSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    {
        AnalyticsQueue q;
        ASSERT_TRUE(q.open(path, error)) << error;
        q.setCapacity(3);
        // Nine events against a capacity of 3 leave 7, 8 and 9, so 9 - 3 = 6 are dropped and the
        // oldest one left is 7.
        for (int i = 1; i <= 9; ++i) q.append("{\"n\":" + std::to_string(i) + "}");
        EXPECT_EQ(q.size(), 3u);
        EXPECT_EQ(q.dropped(), 6);
        EXPECT_EQ(q.oldest(1)[0].body, "{\"n\":7}");
    }
    // This writes the second warning, the one with the total, so it has to run while the sink is
    // still attached.
    log::summariseRepeats();
    log::removeSink(sink);
    ASSERT_EQ(warnings.size(), 2u) << "a full queue is told once, and counted at the end";
    EXPECT_NE(warnings[0].find("queue full"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("6 times in this run"), std::string::npos) << warnings[1];
    AnalyticsQueue again;
    ASSERT_TRUE(again.open(path, error)) << error;
    EXPECT_EQ(again.dropped(), 6);
    // Acknowledging takes the given number off the stored count: 6 - 6 = 0.
    again.acknowledgeDropped(6);
    EXPECT_EQ(again.dropped(), 0);
}

TEST(AnalyticsQueue, EveryAppendedEventSurvivesTheProcessBeingKilled) {
    const std::string path = tempDir() + "/queue.db";
    const pid_t child = fork();
    if (child == 0) {
        AnalyticsQueue q;
        std::string error;
        // The child leaves by _exit so that it never returns into the test runner. A plain exit
        // code also makes WIFSIGNALED false in the parent, so a failed open shows up there.
        if (!q.open(path, error)) _exit(3);
        for (int i = 0; i < 20; ++i) q.append("{\"n\":" + std::to_string(i) + "}");
        raise(SIGKILL); // no close, no destructor: as a crash or a swipe-away would end it
        _exit(4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    AnalyticsQueue q;
    std::string error;
    ASSERT_TRUE(q.open(path, error)) << error;
    const auto all = q.oldest(100);
    ASSERT_EQ(all.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)].body, "{\"n\":" + std::to_string(i) + "}");
}

TEST(AnalyticsQueue, ADamagedFileIsMovedAsideAndAnEmptyQueueStarts) {
    log::setConsoleEnabled(false);
    const std::string path = tempDir() + "/queue.db";
    // The temporary stream is destroyed at the end of this statement, so the bytes are written and
    // the file closed before the queue opens it.
    std::ofstream(path, std::ios::binary) << std::string(8192, '\x5a');
    AnalyticsQueue q;
    std::string error;
    ASSERT_TRUE(q.open(path, error)) << error;
    EXPECT_EQ(q.size(), 0u);
    EXPECT_TRUE(q.append("{}"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-1"));
    log::setConsoleEnabled(true);
}

} // namespace
} // namespace fl::test
