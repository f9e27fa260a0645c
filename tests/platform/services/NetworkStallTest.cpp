// A server that takes the connection and never answers must not hold the
// game: requests time out as asked, can be cancelled, a headless frame
// stops waiting, a scene load goes ahead, and closing the engine does not
// wait for the reply.
#include "platform/core/Tasks.h"
#include "platform/scene/SceneManager.h"
#include "LoopbackServer.h"
#include "platform/services/HttpClient.h"
#include "support/EngineFixture.h"
#include "support/SilentServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <thread>

namespace fl::test {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Results stay between 1 and 600000 ms. 0.25 s becomes 250, while 1e-4 s is 0.1 ms and is raised
// to 1, as are zero and negative values. NaN compares false with everything, so it has its own
// case and gets the upper bound.
TEST(HttpTimeouts, AreClampedToWholeMillisecondsLibcurlHonours) {
    // 0 would mean "no timeout" to libcurl; a huge double does not fit a long.
    const std::pair<double, long> cases[] = {
        {0.25, 250}, {1e-4, 1}, {0, 1}, {-3, 1}, {1e300, 600000}, {std::numeric_limits<double>::quiet_NaN(), 600000}};
    for (const auto& [seconds, ms] : cases) EXPECT_EQ(HttpClient::timeoutMilliseconds(seconds), ms) << seconds;
}

TEST(HttpTimeouts, ATimeoutBelowAMillisecondStillEndsTheRequest) {
    SilentServer server;
    HttpRequest r;
    r.url = server.url();
    // A tenth of a millisecond would be cut to 0 as a whole number, so this takes the lower bound
    // through a real request.
    r.timeoutSeconds = 1e-4;
    const auto start = Clock::now();
    const HttpResponse reply = HttpClient::perform(r);
    EXPECT_FALSE(reply.error.empty());
    EXPECT_LT(secondsSince(start), 3.0) << "a sub-millisecond timeout is not \"never\"";
}

TEST(HttpCancelling, StopsARequestTheServerNeverAnswers) {
    SilentServer server;
    HttpRequest r;
    r.url = server.url();
    r.timeoutSeconds = 30;
    // Shared, because the request and the stopping thread both hold it.
    auto cancel = std::make_shared<HttpCancel>();
    r.cancel = cancel;
    std::thread stopper([cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel->cancel();
    });
    const auto start = Clock::now();
    const HttpResponse reply = HttpClient::perform(r);
    // Joined before the checks, since destroying a std::thread that is still joinable ends the
    // process.
    stopper.join();
    EXPECT_EQ(reply.error, "cancelled");
    // Far below the 30 s timeout, so only the cancel can explain a return this early.
    EXPECT_LT(secondsSince(start), 2.0);
}

TEST(HttpCancelling, ClosingTheTasksDoesNotWaitForAReply) {
    SilentServer server;
    // The optional lets the test destroy the Tasks at a chosen moment and time it: reset() runs
    // the destructor.
    std::optional<Tasks> tasks;
    tasks.emplace();
    tasks->setDeterministic(false);
    {
        auto cancel = std::make_shared<HttpCancel>();
        HttpRequest r;
        r.method = "POST";
        r.url = server.url();
        r.body = "{}";
        r.timeoutSeconds = 30;
        r.cancel = cancel;
        // The job holds its own copy of the request, so it can outlive this block. The third
        // argument is the hook through which the running request can be cancelled; its own 30 s
        // timeout would come far too late for the 1 s limit below.
        tasks->submitCancellable([r] { HttpClient::perform(r); }, {}, [cancel] { cancel->cancel(); }, 0.5, 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the POST is on the wire
    const auto start = Clock::now();
    tasks.reset();
    EXPECT_LT(secondsSince(start), 1.0) << "quitting waited for the server";
}

// The game's own bound, as a player's headless run has it.
class HttpOnHeadlessEngine : public EngineFixture {
protected:
    EngineOptions options() override {
        EngineOptions o = EngineFixture::options();
        // Puts this one option back to the EngineOptions default and keeps the rest of the
        // fixture's, so the wait measured is the default one.
        o.headlessRequestWaitSeconds = EngineOptions{}.headlessRequestWaitSeconds;
        return o;
    }
};

TEST_F(HttpOnHeadlessEngine, RequestsRunningAtTheirDueFrameAreHandedOverAsTimedOutThere) {
    SilentServer server;
    std::vector<std::string> errors;
    // More requests than there are web workers, so the due frame also has to hand over those that
    // no worker has started.
    for (int i = 0; i < 3 * Engine::kWebWorkers; ++i) {
        HttpRequest r;
        r.url = server.url("/icon" + std::to_string(i));
        r.timeoutSeconds = 10;
        HttpClient::send(r, [&](const HttpResponse& reply) { errors.push_back(reply.error); });
    }
    const auto start = Clock::now();
    frame();
    EXPECT_LT(secondsSince(start), 0.5) << "the frame waited for the network";
    ASSERT_EQ(errors.size(), 3u * Engine::kWebWorkers) << "every reply is due on the next frame, as in every headless run";
    for (const std::string& e : errors) EXPECT_EQ(e, HttpClient::kGivenUp);
}

TEST_F(HttpOnHeadlessEngine, ALateAnswerIsDropped) {
    LoopbackServer server([](const ReceivedRequest&) { return LoopbackReply{200, "late", 0.3}; }, 1, 5.0);
    HttpRequest r;
    r.url = server.url("/slow");
    r.timeoutSeconds = 5;
    std::vector<HttpResponse> replies;
    HttpClient::send(r, [&](const HttpResponse& reply) { replies.push_back(reply); });
    frame();
    // The server rests 0.3 s before it replies, so after 0.5 s its answer has been sent. The three
    // frames that follow give a late reply its chance to be delivered, which would make the count
    // 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the answer has come meanwhile
    frames(3);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].error, HttpClient::kGivenUp);
    EXPECT_TRUE(replies[0].body.empty());
}

// A window's scene load reads its file on the engine's background thread;
// web requests must not stand in front of it.
class SceneLoadBesideSilentServers : public EngineFixture {
protected:
    EngineOptions options() override {
        EngineOptions o = EngineFixture::options();
        o.deterministic = false;
        // The load by name below has to find the scene file that the test writes into this folder.
        o.scenesDir = tempDir();
        return o;
    }
};

TEST_F(SceneLoadBesideSilentServers, DoesNotWaitForTheirReplies) {
    writeTempFile("Field.scene.json", R"({"name": "Field", "objects": [{"name": "Marker"}]})");
    SilentServer server;
    // Twice as many requests as workers, each allowed 30 s, keep the web workers busy for longer
    // than the loop below runs.
    for (int i = 0; i < 2 * Engine::kWebWorkers; ++i) {
        HttpRequest r;
        r.url = server.url("/icon" + std::to_string(i));
        r.timeoutSeconds = 30;
        HttpClient::send(r, {});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the requests are on the wire
    auto load = engine().scenes().loadSceneAsync("Field");
    const auto start = Clock::now();
    // Frames are run until the load finishes. The 5 s limit makes a stuck load fail the test
    // instead of hanging it, and the short sleep leaves time to the background thread.
    while (!load->isDone && secondsSince(start) < 5) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(load->isDone) << "the scene waited for the network";
    // Being done does not by itself mean that the scene was loaded, so failure is checked apart.
    EXPECT_FALSE(load->failed);
    EXPECT_LT(secondsSince(start), 2.0);
}

TEST(HttpLoopback, IsReadFromTheAddressNotItsFirstCharacters) {
    const std::pair<const char*, bool> hosts[] = {
        {"127.0.0.1", true},        {"127.12.0.9", true},          {"localhost", true},
        {"::1", true},              {"0:0:0:0:0:0:0:1", true},     {"127.evil.example", false},
        {"127.0.0.1.example", false}, {"128.0.0.1", false},        {"localhost.example", false},
        {"example.org", false}};
    for (const auto& [host, loopback] : hosts) EXPECT_EQ(HttpClient::isLoopbackHost(host), loopback) << host;
    EXPECT_EQ(HttpClient::hostOf("http://127.evil.example/"), "127.evil.example");
}

} // namespace
} // namespace fl::test
