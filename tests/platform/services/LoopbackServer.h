#pragma once
// A tiny HTTP server for tests: listens on 127.0.0.1 only (a free port),
// answers each request with the next status of its list (or what a route
// makes of the request), and stops by itself after that many requests or
// after `lifetime` wall-clock seconds, whichever comes first. It serves one
// connection at a time.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fl::test {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
};

struct LoopbackReply {
    int status = 200;
    std::string body;
    double delaySeconds = 0; // wall-clock rest before the reply is sent
};

class LoopbackServer {
public:
    using Route = std::function<LoopbackReply(const ReceivedRequest&)>;

    // Each reply: {status, body}.
    LoopbackServer(std::vector<std::pair<int, std::string>> replies, double lifetime = 5.0);
    // Answers each request with `route` (called on the server's thread),
    // at most `maxRequests` of them.
    LoopbackServer(Route route, std::size_t maxRequests, double lifetime = 5.0);
    ~LoopbackServer();

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    std::vector<ReceivedRequest> received() const;

private:
    void run();
    Route route_;
    std::size_t maxRequests_;
    double lifetime_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
    std::thread thread_;
};

} // namespace fl::test
