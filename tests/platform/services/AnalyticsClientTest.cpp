/*
 * Follows analytics events from the call that reports them, through the trace and the queue file
 * on disk, to the batch a server receives. An event leaves the queue only when the server has
 * accepted it, so the tests compare the queue's size with the requests a loopback server saw.
 * Sending needs an endpoint, a first initialise and a network; the tests take these away one at a
 * time. Others cover refusal and back-off, a killed process, and settings out of range.
 */
#include "LoopbackServer.h"

#include "platform/core/ConfigProblems.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsClient.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace fl::test {
namespace {

// Collects the analytics trace records and builds clients whose queue is a file in the test's
// temporary directory.
class AnalyticsClientTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().trace().setObserver([this](const Json& r) {
            if (r["kind"] == "analytics") records.push_back(r);
        });
    }
    // A client on a fresh queue, installed in the engine's frame.
    AnalyticsClient& makeClient(AnalyticsSettings s, const std::string& queue = "") {
        HttpSettings http;
        http.timeoutSeconds = 2;
        auto c = std::make_unique<AnalyticsClient>(std::move(s), http);
        std::string error;
        // The queue is opened before the engine gets the client, so it is ready when the first
        // frame runs. An empty path means the default file in the temporary directory.
        EXPECT_TRUE(c->open(queue.empty() ? tempDir() + "/analytics-queue.db" : queue, error)) << error;
        AnalyticsClient& ref = *c;
        engine().addSubsystem(std::move(c));
        return ref;
    }
    // With a send interval of 0 a batch can go out within a few frames, so the back-off, from 1 s
    // up to 8 s, is the only long wait.
    static AnalyticsSettings sendingTo(const std::string& endpoint) {
        AnalyticsSettings s;
        s.endpoint = endpoint;
        s.sendIntervalSeconds = 0;
        s.retryInitialSeconds = 1;
        s.retryMaxSeconds = 8;
        return s;
    }
    std::vector<Json> records;
};

TEST_F(AnalyticsClientTest, EachEventIsATraceRecordAndAQueuedEvent) {
    AnalyticsClient& c = makeClient({});
    c.designEvent("screenName:MainMenu");
    c.designEvent("eventName", 2.5f);
    c.progressionEvent(ProgressionStatus::Start, "GamePlay", "Level", 3);
    c.progressionEvent(ProgressionStatus::Complete, "GamePlay", "Level", 3);
    c.progressionEvent(ProgressionStatus::Fail, "GamePlay", "Level", 4);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0]["event"], "design");
    EXPECT_EQ(records[0]["id"], "screenName:MainMenu");
    // An event reported without a value has no value key at all, rather than a 0 that could be
    // mistaken for a reading.
    EXPECT_FALSE(records[0].contains("value"));
    EXPECT_EQ(records[1]["value"], 2.5);
    const char* statuses[] = {"start", "complete", "fail"};
    for (int i = 0; i < 3; ++i) {
        // The two design events come first, so the progression records start at index 2.
        const Json& r = records[static_cast<std::size_t>(2 + i)];
        EXPECT_EQ(r["event"], "progression");
        EXPECT_EQ(r["status"], statuses[i]);
        EXPECT_EQ(r["names"], Json::array({"GamePlay", "Level"}));
    }
    EXPECT_EQ(records[3]["score"], 3);
    EXPECT_EQ(c.queue().size(), 5u);
}

TEST_F(AnalyticsClientTest, WithoutAnEndpointEventsStayLocal) {
    AnalyticsClient& c = makeClient({});
    c.initialise();
    c.designEvent("a");
    frames(30);
    EXPECT_FALSE(c.sending());
    EXPECT_EQ(c.queue().size(), 1u);
}

TEST_F(AnalyticsClientTest, BeforeTheFirstInitialiseNothingLeavesTheDevice) {
    AnalyticsClient& c = makeClient(sendingTo("http://127.0.0.1:9/events"));
    c.designEvent("a");
    frames(30);
    EXPECT_FALSE(c.sending());
    // No failure is counted and the event is still queued: the client held back, rather than
    // trying the endpoint and failing.
    EXPECT_EQ(c.failures(), 0);
    EXPECT_EQ(c.queue().size(), 1u);
}

// Plain http is accepted for this machine, as the loopback tests rely on, but not for another
// host.
TEST_F(AnalyticsClientTest, PlainHttpToAnotherMachineIsRefused) {
    AnalyticsClient& c = makeClient(sendingTo("http://analytics.example.org/events"));
    c.initialise();
    c.designEvent("a");
    frames(10);
    EXPECT_FALSE(c.sending());
    const auto errors = logged(LogLevel::Error);
    // Ten frames have run, yet the error is logged once and not on every frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("use https"), std::string::npos);
}

TEST_F(AnalyticsClientTest, ARefusedBatchStaysQueuedAndIsSentAgainAfterBackOff) {
    // The replies are used in order: the first request gets a 503, the second a 200.
    LoopbackServer server({{503, ""}, {200, "{}"}});
    AnalyticsClient& c = makeClient(sendingTo(server.url("/events")));
    c.initialise();
    c.designEvent("first");
    c.designEvent("second", 1);
    c.progressionEvent(ProgressionStatus::Start, "GamePlay", "Level", 2);
    frames(3);
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_EQ(c.failures(), 1);
    EXPECT_EQ(c.queue().size(), 3u); // nothing leaves before the server accepts it
    // The back-off is 1 s: 0.9 s falls short of it, and the further 0.2 s goes past it.
    advance(0.9);
    EXPECT_EQ(server.received().size(), 1u); // still waiting out the first back-off of 1 s
    advance(0.2);
    frames(2);
    ASSERT_EQ(server.received().size(), 2u);
    EXPECT_EQ(c.queue().size(), 0u);
    EXPECT_EQ(c.failures(), 0);
    // The second request must carry all three events again, in the order they were reported, with
    // seq rising.
    const Json batch = Json::parse(server.received()[1].body);
    ASSERT_EQ(batch["events"].size(), 3u);
    EXPECT_EQ(batch["events"][0]["id"], "first");
    EXPECT_EQ(batch["events"][1]["value"], 1);
    EXPECT_EQ(batch["events"][2]["status"], "start");
    EXPECT_LT(batch["events"][0]["seq"].get<int>(), batch["events"][2]["seq"].get<int>());
}

TEST_F(AnalyticsClientTest, OfflineHoldsEventsUntilTheNetworkIsBack) {
    LoopbackServer server({{200, "{}"}});
    Json config = engine().config();
    config["network"] = {{"offline", true}};
    engine().setConfig(config);
    AnalyticsClient& c = makeClient(sendingTo(server.url("/events")));
    c.initialise();
    c.designEvent("while offline");
    advance(2);
    EXPECT_TRUE(server.received().empty());
    // Being offline is not counted as a failure, so no back-off has built up and a few frames are
    // enough once the network returns.
    EXPECT_EQ(c.failures(), 0);
    config["network"]["offline"] = false;
    engine().setConfig(config);
    frames(3);
    EXPECT_EQ(server.received().size(), 1u);
    EXPECT_EQ(c.queue().size(), 0u);
}

// A run that is killed keeps what it reported; the next run sends it.
TEST(AnalyticsClientKilled, EventsOfAKilledRunAreSentByTheNextOne) {
    log::setConsoleEnabled(false);
    const std::string queue = tempDir() + "/analytics-queue.db";
    // The child builds its own engine and client after the fork. All that the parent later shares
    // with it is the queue file.
    const pid_t child = fork();
    if (child == 0) {
        Engine engine;
        AnalyticsClient c({});
        std::string error;
        // An ordinary exit, here or after raise, makes WIFSIGNALED false in the parent, so a child
        // that was not killed fails the test. _exit also skips the exit handlers copied from the
        // parent.
        if (!c.open(queue, error)) _exit(3);
        c.initialise();
        for (int i = 0; i < 5; ++i) c.designEvent("event" + std::to_string(i));
        // SIGKILL cannot be caught, so no destructor or closing step runs: the five events must
        // already be in the file when designEvent returns.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    // Waits for the child to be gone before the same queue file is opened here.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    LoopbackServer server({{200, "{}"}});
    EngineOptions o;
    o.dataDir = FRONTLINE_SOURCE_DIR;
    Engine engine(o);
    AnalyticsSettings s;
    s.endpoint = server.url("/events");
    auto client = std::make_unique<AnalyticsClient>(s);
    std::string error;
    ASSERT_TRUE(client->open(queue, error)) << error;
    AnalyticsClient& c = *client;
    engine.addSubsystem(std::move(client));
    // The events are back before any frame has run, read from the file by open. This run never
    // calls initialise, so sending relies on the killed run having done so.
    EXPECT_EQ(c.queue().size(), 5u);
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60);
    ASSERT_EQ(server.received().size(), 1u);
    const Json batch = Json::parse(server.received()[0].body);
    ASSERT_EQ(batch["events"].size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(batch["events"][static_cast<std::size_t>(i)]["id"], "event" + std::to_string(i));
    EXPECT_EQ(c.queue().size(), 0u);
    log::setConsoleEnabled(true);
}

TEST(AnalyticsSettings, BadValuesKeepTheDefaults) {
    log::setConsoleEnabled(false);
    // Each value is wrong in its own way: a number for a text, a zero, a negative count and a text
    // for a number. Each falls back to its default without spoiling the others.
    const auto s = AnalyticsSettings::fromConfig(
        Json::parse(R"({"analytics": {"endpoint": 5, "batchSize": 0, "maxQueued": -3, "retryInitialSeconds": "soon"}})"));
    const AnalyticsSettings d;
    EXPECT_TRUE(s.endpoint.empty());
    EXPECT_EQ(s.batchSize, d.batchSize);
    EXPECT_EQ(s.maxQueued, d.maxQueued);
    EXPECT_EQ(s.retryInitialSeconds, d.retryInitialSeconds);
    // The queue file takes the settings file's directory, not its name.
    EXPECT_EQ(AnalyticsClient::queuePathBeside("/data/frontline/settings.db"), "/data/frontline/analytics-queue.db");
    log::setConsoleEnabled(true);
}

TEST(AnalyticsSettings, CountsTooLargeForTheQueueKeepTheDefaults) {
    // 2^63 and 2^64-1 once wrapped to negative counts that dropped every event.
    for (const char* count : {"9223372036854775808", "18446744073709551615", "1e300", "1000001"}) {
        // Made before the settings are read, so that it collects the problems found: two each
        // time, one for maxQueued and one for batchSize.
        ConfigCheck check;
        const auto s = AnalyticsSettings::fromConfig(
            Json::parse(std::string(R"({"analytics": {"maxQueued": )") + count + R"(, "batchSize": )" + count + "}}"));
        EXPECT_EQ(s.maxQueued, AnalyticsSettings{}.maxQueued) << count;
        EXPECT_EQ(s.batchSize, AnalyticsSettings{}.batchSize) << count;
        EXPECT_EQ(check.problems().size(), 2u) << count;
    }
}

TEST(AnalyticsQueueCapacity, AHugeCapacityStillKeepsEveryEvent) {
    AnalyticsQueue queue;
    std::string error;
    ASSERT_TRUE(queue.open(tempDir() + "/huge-queue.db", error)) << error;
    // The largest size_t turns into -1 if it is converted to a signed number of the same width. A
    // capacity below zero would make every event one too many, so both must stay and none be
    // counted as dropped.
    queue.setCapacity(std::numeric_limits<std::size_t>::max());
    ASSERT_TRUE(queue.append(R"({"event": "design"})"));
    ASSERT_TRUE(queue.append(R"({"event": "design"})"));
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.dropped(), 0);
}

} // namespace
} // namespace fl::test
