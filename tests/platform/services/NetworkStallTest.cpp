// A server that takes the connection and never answers must not hold the
// game: requests time out as asked, can be cancelled, a headless frame
// stops waiting, and closing the engine does not wait for the reply.
#include "platform/core/Tasks.h"
#include "platform/services/HttpClient.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <limits>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace fl::test {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Listens on 127.0.0.1 and never accepts: the kernel completes the
// connection, the request is sent, and no byte ever comes back.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            ADD_FAILURE() << "cannot listen on loopback";
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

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
    auto cancel = std::make_shared<HttpCancel>();
    r.cancel = cancel;
    std::thread stopper([cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel->cancel();
    });
    const auto start = Clock::now();
    const HttpResponse reply = HttpClient::perform(r);
    stopper.join();
    EXPECT_EQ(reply.error, "cancelled");
    EXPECT_LT(secondsSince(start), 2.0);
}

TEST(HttpCancelling, ClosingTheTasksDoesNotWaitForAReply) {
    SilentServer server;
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
        tasks->submitCancellable([r] { HttpClient::perform(r); }, {}, [cancel] { cancel->cancel(); }, 0.5, 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the POST is on the wire
    const auto start = Clock::now();
    tasks.reset();
    EXPECT_LT(secondsSince(start), 1.0) << "quitting waited for the server";
}

class HttpOnHeadlessEngine : public EngineFixture {};

TEST_F(HttpOnHeadlessEngine, AFrameStopsWaitingForASilentServer) {
    SilentServer server;
    HttpRequest r;
    r.url = server.url();
    r.timeoutSeconds = 10;
    std::string error;
    int calls = 0;
    HttpClient::send(r, [&](const HttpResponse& reply) {
        ++calls;
        error = reply.error;
    });
    const auto start = Clock::now();
    frames(3);
    EXPECT_LT(secondsSince(start), HttpClient::kHeadlessWaitSeconds + 1.5) << "the frame waited for the network";
    EXPECT_EQ(calls, 1) << "the reply is due on the next frame, as in every headless run";
    EXPECT_EQ(error, "cancelled");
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
