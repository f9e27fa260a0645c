/*
 * Checks HTTP and HTTPS requests and runs them with libcurl. send() attaches a cancel mark and
 * submits perform() to the engine's web tasks; perform() validates the request, sets up a curl
 * handle through Options and drives it with runTransfer(), which watches the mark. Time and size
 * limits start in HttpSettings, are copied into each request by request() and are clamped again in
 * perform(). Refusals and transfer failures come back as text in the response's error, while an
 * HTTP status such as 500 is left for the caller to judge.
 */
#include "platform/services/HttpClient.h"

#include "platform/core/ConfigProblems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>

namespace fl {
namespace {

// libcurl's global set-up has to be done once before its handles are used, and perform() can run
// on several worker threads.
std::once_flag curlInit;

// Where writeBody() puts the reply. It points into the response, so both must outlive the
// transfer; overflow tells perform() that the size limit, not some other write error, ended it.
struct Sink {
    std::string* out;
    std::size_t limit;
    bool overflow = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // curl delivers the body in pieces, so the limit applies to the running total. With 900 bytes
    // held and a limit of 1000, a piece of 200 is refused whole, while a piece of 100 still fits.
    if (sink->out->size() + n > sink->limit) {
        sink->overflow = true;
        return 0; // makes curl stop with a write error
    }
    sink->out->append(data, n);
    return n;
}

// A line break would start another header line, and a zero byte would cut the text short when it
// is passed on as a C string.
bool hasLineBreak(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char above 127 can have; hence
    // the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Each setting is checked by itself, so one bad value leaves the others in force. The message can
// print the field as the fallback because it still holds its default at that point.
HttpSettings HttpSettings::fromConfig(const Json& config) {
    HttpSettings s;
    if (!config.is_object() || !config.contains("http")) return s;
    const Json& h = config["http"];
    if (!h.is_object()) {
        configProblem("product settings: \"http\" should be an object; using default timeouts");
        return s;
    }
    if (h.contains("timeoutSeconds")) {
        const Json& t = h["timeoutSeconds"];
        if (t.is_number() && t.get<double>() >= kShortestTimeoutSeconds && t.get<double>() <= kLongestTimeoutSeconds)
            s.timeoutSeconds = t.get<double>();
        else
            configProblem(log::concat("product settings: http.timeoutSeconds should be seconds from ",
                                      kShortestTimeoutSeconds, " to ", kLongestTimeoutSeconds, "; using ",
                                      s.timeoutSeconds));
    }
    if (h.contains("maxResponseBytes")) {
        const Json& m = h["maxResponseBytes"];
        if (m.is_number_unsigned() && m.get<std::uint64_t>() > 0 && m.get<std::uint64_t>() <= kLargestResponseBytes)
            s.maxResponseBytes = static_cast<std::size_t>(m.get<std::uint64_t>());
        else
            configProblem(log::concat("product settings: http.maxResponseBytes should be a whole number from 1 to ",
                                      kLargestResponseBytes, "; using ", s.maxResponseBytes));
    }
    if (h.contains("headlessWaitSeconds")) {
        const Json& w = h["headlessWaitSeconds"];
        // Zero is accepted here, unlike for the two settings above.
        if (w.is_number() && w.get<double>() >= 0 && w.get<double>() <= HttpSettings::kLongestHeadlessWaitSeconds)
            s.headlessWaitSeconds = w.get<double>();
        else
            configProblem(log::concat("product settings: http.headlessWaitSeconds should be seconds from 0 to ",
                                      HttpSettings::kLongestHeadlessWaitSeconds, "; using ", s.headlessWaitSeconds));
    }
    return s;
}

// Fills in the configured limits and checks nothing; perform() does that. The caller may still
// change fields before sending, as sendBatch() does with followRedirects.
HttpRequest HttpClient::request(std::string method, std::string url) const {
    HttpRequest r;
    r.method = std::move(method);
    r.url = std::move(url);
    r.timeoutSeconds = settings_.timeoutSeconds;
    r.maxResponseBytes = settings_.maxResponseBytes;
    return r;
}

bool HttpClient::allowedUrl(const std::string& url, std::string& why) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) {
        why = "not an address: '" + url + "'";
        return false;
    }
    const std::string scheme = lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") {
        why = "only http and https addresses are allowed, not '" + scheme + "'";
        return false;
    }
    if (hostOf(url).empty()) {
        why = "address without a host: '" + url + "'";
        return false;
    }
    // Without the cast, UTF-8 bytes above 127 could be negative and be taken for control
    // characters.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) {
        why = "address with spaces or control characters";
        return false;
    }
    return true;
}

std::string HttpClient::hostOf(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos) return {};
    std::string rest = url.substr(colon + 3);
    // The path is cut off before '@' is looked for, so an '@' in a path cannot change the host.
    // For the part "me@Host:81/x@y" the steps give "me@Host:81", then "Host:81", then "host".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (!rest.empty() && rest.front() == '[') {
        // The colons inside brackets belong to an IPv6 address: "[::1]:80" gives "::1". A missing
        // closing bracket gives an empty host, which allowedUrl() refuses.
        const auto close = rest.find(']');
        return close == std::string::npos ? std::string() : lower(rest.substr(1, close - 1));
    }
    return lower(rest.substr(0, rest.find(':')));
}

// Expects a host as hostOf() returns it: lower case, without port or brackets. "[::1]" as written
// in an address would not match.
bool HttpClient::isLoopbackHost(const std::string& host) {
    // The address itself is read: a name that merely starts with "127." is
    // someone else's machine.
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

long HttpClient::timeoutMilliseconds(double seconds) {
    // Written as a negated comparison so that NaN enters too; NaN becomes the longest timeout and
    // anything too short the shortest.
    if (!(seconds >= kShortestTimeoutSeconds)) seconds = seconds != seconds ? kLongestTimeoutSeconds : kShortestTimeoutSeconds;
    seconds = std::min(seconds, kLongestTimeoutSeconds);
    // Rounds 2.5 seconds to 2500. The result is at least 1 because curl takes 0 to mean no
    // timeout.
    return std::max(1L, static_cast<long>(std::lround(seconds * 1000)));
}

namespace {

// Sets every option of a request; the first one libcurl refuses is the
// request's error, rather than a request sent half set up.
class Options {
public:
    explicit Options(CURL* c) : c_(c) {}
    template <class V> Options& set(CURLoption option, V value) {
        // After the first refusal later calls do nothing, so error() names the option that failed
        // and not a later one.
        if (rc_ == CURLE_OK) {
            rc_ = curl_easy_setopt(c_, option, value);
            if (rc_ != CURLE_OK) failed_ = option;
        }
        return *this;
    }
    bool ok() const { return rc_ == CURLE_OK; }
    std::string error() const {
        return "cannot set up the request (option " + std::to_string(static_cast<int>(failed_)) +
               "): " + curl_easy_strerror(rc_);
    }

private:
    CURL* c_;
    CURLcode rc_ = CURLE_OK;
    CURLoption failed_{};
};

// Runs one transfer on a multi handle of its own, looking at the cancel
// mark between waits, so a silent server never holds the thread longer than
// one wait.
CURLcode runTransfer(CURL* easy, const HttpCancel* cancel, bool& cancelled, std::string& error) {
    constexpr int kWaitMs = 20;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) {
        error = "cannot start an HTTP request";
        return CURLE_FAILED_INIT;
    }
    CURLcode result = CURLE_OK;
    for (;;) {
        // Leaves result at CURLE_OK, so the caller has to look at cancelled before it reads the
        // result.
        if (cancel && cancel->cancelled()) {
            cancelled = true;
            break;
        }
        int running = 0;
        if (const CURLMcode mc = curl_multi_perform(multi.get(), &running); mc != CURLM_OK) {
            error = curl_multi_strerror(mc);
            // Multi handle errors have their own code type, so the text goes into error and this
            // code only marks the transfer as failed.
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int left = 0;
            // Stays in place if curl reports no completion for this handle, so a transfer that
            // ended without a result is not taken for a success.
            result = CURLE_GOT_NOTHING;
            while (CURLMsg* m = curl_multi_info_read(multi.get(), &left))
                if (m->msg == CURLMSG_DONE && m->easy_handle == easy) result = m->data.result;
            break;
        }
        // Returns early on socket activity and otherwise sleeps for up to 20 ms, even when there
        // is no socket yet, which keeps the loop from spinning.
        if (const CURLMcode mc = curl_multi_poll(multi.get(), nullptr, 0, kWaitMs, nullptr); mc != CURLM_OK) {
            error = curl_multi_strerror(mc);
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    // The easy handle belongs to the caller and has to be detached before the multi handle is
    // freed on return.
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

} // namespace

HttpResponse HttpClient::perform(const HttpRequest& request) {
    HttpResponse response;
    std::string why;
    if (!allowedUrl(request.url, why)) {
        response.error = why;
        return response;
    }
    if (request.method != "GET" && request.method != "POST") {
        response.error = "unsupported method '" + request.method + "'";
        return response;
    }
    for (const auto& [name, value] : request.headers) {
        // A colon in the name would move the point where name and value are split.
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos) {
            response.error = "malformed header '" + name + "'";
            return response;
        }
    }
    // A request cancelled while it waited for its turn ends here without touching the network.
    if (request.cancel && request.cancel->cancelled()) {
        response.error = "cancelled";
        return response;
    }
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot start an HTTP request";
        return response;
    }
    curl_slist* headerList = nullptr;
    for (const auto& [name, value] : request.headers) {
        curl_slist* grown = curl_slist_append(headerList, (name + ": " + value).c_str());
        // A failed append returns null and leaves the old list alive, so that list is freed here.
        // The result goes into a separate variable to keep the old pointer.
        if (!grown) {
            curl_slist_free_all(headerList);
            response.error = "cannot start an HTTP request";
            return response;
        }
        headerList = grown;
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList, &curl_slist_free_all);

    // Clamped as 64-bit numbers before the cast, so a huge limit cannot wrap where size_t is
    // smaller.
    const std::size_t maxBytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(request.maxResponseBytes, kLargestResponseBytes));
    const long timeoutMs = timeoutMilliseconds(request.timeoutSeconds);
    Sink sink{&response.body, maxBytes};
    // Starts empty, so a first character later shows that curl wrote a message of its own.
    char errorText[CURL_ERROR_SIZE] = {0};
    CURL* c = curl.get();
    Options o(c);
    // A 30 second timeout leaves at most 10 for connecting; a 5 second one allows 5 for both. The
    // file size option stops a reply whose announced length is too large, and writeBody() applies
    // the same limit to the bytes that arrive. Redirects are held to http and https and to three
    // hops.
    o.set(CURLOPT_URL, request.url.c_str())
        .set(CURLOPT_PROTOCOLS_STR, "http,https")
        .set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https")
        .set(CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L)
        .set(CURLOPT_MAXREDIRS, 3L)
        .set(CURLOPT_NOSIGNAL, 1L) // worker threads must not get SIGALRM
        .set(CURLOPT_TIMEOUT_MS, timeoutMs)
        .set(CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L))
        .set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes))
        .set(CURLOPT_SSL_VERIFYPEER, 1L)
        .set(CURLOPT_SSL_VERIFYHOST, 2L)
        .set(CURLOPT_USERAGENT, "Frontline/0.1")
        .set(CURLOPT_WRITEFUNCTION, &writeBody)
        .set(CURLOPT_WRITEDATA, &sink)
        .set(CURLOPT_ERRORBUFFER, errorText)
        // A cancelled request must not wait for a name lookup still under way.
        .set(CURLOPT_QUICK_EXIT, 1L);
    if (headers) o.set(CURLOPT_HTTPHEADER, headers.get());
    // curl does not copy POSTFIELDS, so the request's body must stay unchanged until the transfer
    // ends. The explicit size lets it contain zero bytes.
    if (request.method == "POST") {
        o.set(CURLOPT_POST, 1L)
            .set(CURLOPT_POSTFIELDS, request.body.data())
            .set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (!o.ok()) {
        response.error = o.error();
        return response;
    }

    bool cancelled = false;
    std::string multiError;
    const CURLcode rc = runTransfer(c, request.cancel.get(), cancelled, multiError);
    // Tested first because a cancelled transfer comes back with CURLE_OK; the part of the body
    // already received is thrown away.
    if (cancelled) {
        response.error = "cancelled";
        response.body.clear();
        return response;
    }
    if (curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status) != CURLE_OK) response.status = 0;
    // The order picks the clearest message. Stopping in writeBody() reaches rc as a plain write
    // error, and a multi handle failure as a generic code, so both are tested before rc. Failures
    // other than an oversized reply keep the bytes received so far, so error must be checked
    // before the body is used.
    if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error = "reply larger than " + std::to_string(maxBytes) + " bytes";
        response.body.clear();
    } else if (!multiError.empty()) {
        response.error = multiError;
    } else if (rc != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    }
    return response;
}

void HttpClient::send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    // Shared by the work and the completion callback, so it lives as long as either needs it.
    auto result = std::make_shared<HttpResponse>();
    auto cancel = std::make_shared<HttpCancel>();
    // Replaces a cancel mark the caller may have set; the one made here is triggered by the web
    // tasks through the last callback below.
    request.cancel = cancel;
    Engine& engine = Engine::current();
    engine.webTasks().submitCancellable(
        [request = std::move(request), result] { *result = perform(request); },
        [result, done = std::move(done)](bool finished) {
            // An empty callback is allowed: the request runs and its result is discarded.
            if (!done) return;
            if (finished) {
                done(*result);
                return;
            }
            // When the task did not finish, perform() may still be writing to *result, so the
            // caller gets a fresh response carrying only the error.
            HttpResponse late;
            late.error = kGivenUp;
            done(late);
        },
        [cancel] { cancel->cancel(); }, engine.options().headlessRequestWaitSeconds, engine.clock().frameCount);
}

} // namespace fl
