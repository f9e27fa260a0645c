/*
 * Serves HTTP over plain sockets from one background thread. The constructor binds and listens
 * before it starts run(), which accepts a connection, has readRequest() parse it, records the
 * request, asks the route for an answer, sends that and closes the connection. The list
 * constructor is only a route that steps through its replies. The test's thread and the server's
 * share the recorded requests under a mutex and the stop flag as an atomic.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cctype>
#include <algorithm>
#include <cstring>

namespace fl::test {

// The lambda keeps its own copy of the list and its position in it. Passing replies.size() as the
// request limit keeps next++ in range, since run() calls the route once for each request it
// counts.
LoopbackServer::LoopbackServer(std::vector<std::pair<int, std::string>> replies, double lifetime)
    : LoopbackServer(
          [replies, next = std::size_t{0}](const ReceivedRequest&) mutable {
              const auto& [status, body] = replies[next++];
              return LoopbackReply{status, body};
          },
          replies.size(), lifetime) {}

LoopbackServer::LoopbackServer(Route route, std::size_t maxRequests, double lifetime)
    : route_(std::move(route)), maxRequests_(maxRequests), lifetime_(lifetime) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // this machine only
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 4) != 0) {
        ::close(listenFd_);
        // After a failed bind or listen no thread is started and port_ stays 0, so the destructor
        // finds nothing to join or close.
        listenFd_ = -1;
        return;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, when the socket and port_ are set. port_ is not written again, so port() and
    // url() need no lock.
    thread_ = std::thread([this] { run(); });
}

LoopbackServer::~LoopbackServer() {
    stop_ = true;
    // Joined before the socket is closed, so run() never polls a closed descriptor.
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<ReceivedRequest> LoopbackServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

namespace {

// Reads one request (headers and a Content-Length body) or gives up at `deadline`.
bool readRequest(int fd, ReceivedRequest& out, std::chrono::steady_clock::time_point deadline) {
    std::string data;
    char buf[4096];
    std::size_t headerEnd = std::string::npos, need = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        // Waiting in slices of 50 ms lets the loop check the deadline even when no data comes.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        data.append(buf, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos) {
            // Searches everything received so far, so a blank line split between two reads is
            // still found.
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            const std::string head = data.substr(0, headerEnd);
            // For "GET /icon HTTP/1.1" the spaces are at 3 and 9, so the path is the 5 characters
            // from index 4.
            const auto sp1 = head.find(' '), sp2 = head.find(' ', sp1 + 1);
            out.method = head.substr(0, sp1);
            out.path = head.substr(sp1 + 1, sp2 - sp1 - 1);
            // Header names are case-insensitive. Lowering keeps the length, so an offset found
            // here also fits head, and 15 is the length of "content-length:".
            std::string lower = head;
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (const auto cl = lower.find("content-length:"); cl != std::string::npos)
                need = static_cast<std::size_t>(std::stoul(head.substr(cl + 15)));
        }
        // The 4 skips the blank line's "\r\n\r\n". Without a Content-Length need stays 0, and the
        // request is complete once its headers are.
        if (data.size() >= headerEnd + 4 + need) {
            out.body = data.substr(headerEnd + 4, need);
            return true;
        }
    }
    return false;
}

} // namespace

void LoopbackServer::run() {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(lifetime_));
    std::size_t served = 0;
    while (!stop_ && served < maxRequests_ && std::chrono::steady_clock::now() < deadline) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        ReceivedRequest req;
        if (readRequest(fd, req, deadline)) {
            {
                // Recorded before the answer is sent, so a client that has its reply also finds
                // its request in received(). The lock is released before the route runs or a delay
                // begins.
                std::lock_guard lock(mutex_);
                received_.push_back(req);
            }
            ++served;
            const LoopbackReply answer = route_(req);
            if (answer.delaySeconds > 0) {
                // The delay is cut off at the server's deadline and slept in 10 ms steps, so stop_
                // can end it early.
                const auto until = std::min(deadline, std::chrono::steady_clock::now() +
                                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                              std::chrono::duration<double>(answer.delaySeconds)));
                while (!stop_ && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Content-Length tells the client where the body ends. MSG_NOSIGNAL makes sending to a
            // client that has already hung up return an error instead of raising SIGPIPE in the
            // test process.
            const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " Test\r\nContent-Length: " +
                                      std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                      answer.body;
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        ::close(fd);
    }
}

} // namespace fl::test
