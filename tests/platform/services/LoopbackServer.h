#pragma once
// A tiny HTTP server for tests: listens on 127.0.0.1 only (a free port),
// answers each request with the next status of its list, and stops by
// itself after that many requests or after `lifetime` wall-clock seconds,
// whichever comes first.
#include <atomic>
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

class LoopbackServer {
public:
    // Each reply: {status, body}.
    LoopbackServer(std::vector<std::pair<int, std::string>> replies, double lifetime = 5.0);
    ~LoopbackServer();

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    std::vector<ReceivedRequest> received() const;

private:
    void run();
    std::vector<std::pair<int, std::string>> replies_;
    double lifetime_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> received_;
    std::thread thread_;
};

} // namespace fl::test
