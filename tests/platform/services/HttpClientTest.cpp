/*
 * Checks which requests the HTTP client refuses, what it reports for replies it accepts, and on
 * which thread an asynchronous send answers. perform() blocks and returns a response with two
 * separate signals: error for a request that was refused or failed, and status for what the server
 * said. The replies come from a LoopbackServer built inside the test, so real sockets are used but
 * nothing leaves the machine.
 */
#include "LoopbackServer.h"

#include "platform/services/HttpClient.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace fl::test {
namespace {

TEST(HttpClient, RefusesAddressesThatAreNotHttpOrHttps) {
    // The list covers other schemes, a missing scheme, an empty host and a space in the path.
    // Status 0 together with an error means that no HTTP reply was read.
    const char* refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "127.0.0.1/events",
                             "http://", "https://host/with space", "dict://127.0.0.1:11211/stat"};
    for (const char* url : refused) {
        HttpRequest r;
        r.url = url;
        const HttpResponse reply = HttpClient::perform(r);
        EXPECT_FALSE(reply.error.empty()) << url;
        EXPECT_EQ(reply.status, 0) << url;
    }
}

TEST(HttpClient, RefusesHeadersThatCouldSmuggleLines) {
    HttpRequest r;
    r.url = "http://127.0.0.1:1/";
    // CR LF in a value would end the header and begin a second one, "Injected: yes". The error
    // text is checked because a failed connection would give an error too, and only this wording
    // shows that the header was the cause.
    r.headers = {{"X-Note", "fine\r\nInjected: yes"}};
    EXPECT_NE(HttpClient::perform(r).error.find("malformed header"), std::string::npos);
}

TEST(HttpClient, PostsToTheServerAndReadsItsReply) {
    LoopbackServer server({{200, "accepted"}});
    HttpRequest r;
    r.method = "POST";
    r.url = server.url("/events");
    r.body = R"({"a":1})";
    r.timeoutSeconds = 3;
    r.headers = {{"Content-Type", "application/json"}};
    const HttpResponse reply = HttpClient::perform(r);
    EXPECT_TRUE(reply.ok()) << reply.error;
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "accepted");
    // The server stores a request before it sends the reply, so once perform() has returned with
    // that reply the entry is already there.
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "POST");
    EXPECT_EQ(server.received()[0].path, "/events");
    EXPECT_EQ(server.received()[0].body, R"({"a":1})");
}

TEST(HttpClient, AReplyOverTheSizeLimitIsAnError) {
    LoopbackServer server({{200, std::string(5000, 'x')}});
    HttpRequest r;
    r.url = server.url();
    r.timeoutSeconds = 3;
    // The body of 5000 bytes passes the limit of 1000. The reply is then an error with an empty
    // body, not one cut to the first 1000 bytes.
    r.maxResponseBytes = 1000;
    const HttpResponse reply = HttpClient::perform(r);
    EXPECT_FALSE(reply.ok());
    EXPECT_NE(reply.error.find("larger than 1000"), std::string::npos) << reply.error;
    EXPECT_TRUE(reply.body.empty());
}

TEST(HttpClient, AnErrorStatusIsNotOk) {
    LoopbackServer server({{503, "busy"}});
    HttpRequest r;
    r.url = server.url();
    r.timeoutSeconds = 3;
    const HttpResponse reply = HttpClient::perform(r);
    // A 503 is a complete HTTP exchange, so error stays empty. Callers that test only error would
    // take it for success; ok() looks at the status as well.
    EXPECT_TRUE(reply.error.empty());
    EXPECT_EQ(reply.status, 503);
    EXPECT_FALSE(reply.ok());
}

TEST(HttpClient, SettingsComeFromTheProductConfigAndBadOnesKeepDefaults) {
    const HttpSettings good = HttpSettings::fromConfig(Json::parse(R"({"http": {"timeoutSeconds": 3, "maxResponseBytes": 99}})"));
    EXPECT_EQ(good.timeoutSeconds, 3);
    EXPECT_EQ(good.maxResponseBytes, 99u);
    // One value is out of range and the other has the wrong type. Both fall back to what a
    // default-built HttpSettings holds.
    const HttpSettings bad = HttpSettings::fromConfig(Json::parse(R"({"http": {"timeoutSeconds": -1, "maxResponseBytes": "big"}})"));
    EXPECT_EQ(bad.timeoutSeconds, HttpSettings{}.timeoutSeconds);
    EXPECT_EQ(bad.maxResponseBytes, HttpSettings{}.maxResponseBytes);
}

class HttpClientOnEngine : public EngineFixture {};

TEST_F(HttpClientOnEngine, SendCompletesOnTheMainThreadOnALaterFrame) {
    LoopbackServer server({{200, "hello"}});
    HttpRequest r;
    r.url = server.url();
    r.timeoutSeconds = 3;
    int calls = 0;
    std::string body;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMain = false;
    // The callback writes to locals by reference, so it has to run before the test returns; the
    // two frames below see to that.
    HttpClient::send(r, [&](const HttpResponse& reply) {
        ++calls;
        body = reply.body;
        onMain = std::this_thread::get_id() == mainThread;
    });
    // No frame has run since send(), so the callback must not have fired yet, even if the server
    // has already answered.
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body, "hello");
    EXPECT_TRUE(onMain);
}

} // namespace
} // namespace fl::test
