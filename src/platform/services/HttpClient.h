#pragma once
// HTTP requests on libcurl. Only http and https addresses are accepted (also
// for redirects); TLS peers and host names are always verified. A request
// runs on the engine's worker thread and its reply is handed to the game on
// the main thread through fl::Tasks, so a headless run stays repeatable.
#include "platform/core/Json.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fl {

// Shortest and longest timeout a request may have (seconds), and the
// largest reply it may accept: libcurl takes whole milliseconds, where 0
// would mean "never".
constexpr double kShortestTimeoutSeconds = 0.001;
constexpr double kLongestTimeoutSeconds = 600;
constexpr std::uint64_t kLargestResponseBytes = std::uint64_t(256) << 20;

// Lets another thread stop a request: perform() then returns within a few
// hundredths of a second with the error "cancelled".
class HttpCancel {
public:
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    std::atomic<bool> cancelled_{false};
};

struct HttpRequest {
    std::string method = "GET"; // GET or POST
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;           // sent with POST
    double timeoutSeconds = 10; // whole request, connect included
    std::size_t maxResponseBytes = 1 << 20;
    bool followRedirects = true; // at most 3, http and https only
    std::shared_ptr<const HttpCancel> cancel; // optional
};

struct HttpResponse {
    long status = 0;   // 0 when no reply arrived
    std::string body;
    std::string error; // empty when the exchange completed (any status)
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// Timeouts and size limits come from the "http" object of the product
// settings: {"timeoutSeconds": 10, "maxResponseBytes": 1048576,
// "headlessWaitSeconds": 0.05}; the last is how long a headless frame waits
// for a request due on it (see send()), up to kLongestHeadlessWaitSeconds.
struct HttpSettings {
    double timeoutSeconds = 10;
    std::size_t maxResponseBytes = 1 << 20;
    double headlessWaitSeconds = 0.05;
    static constexpr double kLongestHeadlessWaitSeconds = 30;
    static HttpSettings fromConfig(const Json& productConfig);
};

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {}) : settings_(settings) {}

    // A request with this client's timeout and size limit.
    HttpRequest request(std::string method, std::string url) const;

    // Blocking; safe on any thread. Refused addresses and headers come back
    // as an error without touching the network.
    static HttpResponse perform(const HttpRequest& request);

    // Runs `request` on the engine's web workers; `done` runs on the main
    // thread in the frame's polling pass (a later frame, never this one).
    // A headless run hands the reply over on the next frame; a request
    // still running then is waited for at most the engine's
    // headlessRequestWaitSeconds, then cancelled and handed over as the
    // error kGivenUp, and its late answer is dropped. When the engine
    // closes, requests in flight are cancelled.
    static void send(HttpRequest request, std::function<void(const HttpResponse&)> done);
    static constexpr const char* kGivenUp = "timed out (no reply by the frame it was due)";

    // A timeout in the whole milliseconds libcurl takes, clamped to
    // kShortestTimeoutSeconds..kLongestTimeoutSeconds (NaN: the longest).
    static long timeoutMilliseconds(double seconds);

    // True for http:// and https:// addresses with a host; `why` otherwise.
    static bool allowedUrl(const std::string& url, std::string& why);
    // Host part of an allowed address ("127.0.0.1", "example.org").
    static std::string hostOf(const std::string& url);
    static bool isLoopbackHost(const std::string& host);

private:
    HttpSettings settings_;
};

} // namespace fl
