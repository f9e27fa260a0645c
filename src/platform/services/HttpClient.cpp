/*
 * Turns the product settings into request limits, checks requests and carries them out with
 * libcurl. A request built by request() goes either to send(), which has the worker run perform()
 * and later gives the reply to a callback, or straight to perform(), which blocks. perform() turns
 * down a bad address, method or header before it creates a curl handle, and reports failures in
 * HttpResponse::error. Calls share no state apart from the one-time libcurl setup.
 */
#include "platform/services/HttpClient.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace fl {
namespace {

std::once_flag curlInit;

// What writeBody needs from one chunk to the next; perform() reads `overflow` afterwards to tell a
// too large reply from other write errors.
struct Sink {
    std::string* out;
    std::size_t limit;
    bool overflow = false;
};

// libcurl hands over the body in chunks, so the limit is tested against the bytes already stored
// plus the new ones. With a limit of 10 and 8 bytes stored, a chunk of 2 is kept and a chunk of 3
// ends the transfer.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink->out->size() + n > sink->limit) {
        sink->overflow = true;
        return 0; // makes curl stop with a write error
    }
    sink->out->append(data, n);
    return n;
}

// A line break would begin another header line, and a NUL would cut the text short once it is
// passed on as a C string.
bool hasLineBreak(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

std::string lower(std::string s) {
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char first.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// A bad value costs only its own setting: the default stays and a warning is logged. A missing
// "http" object gives the defaults silently.
HttpSettings HttpSettings::fromConfig(const Json& config) {
    HttpSettings s;
    if (!config.is_object() || !config.contains("http")) return s;
    const Json& h = config["http"];
    if (!h.is_object()) {
        log::warning("product settings: \"http\" should be an object; using default timeouts");
        return s;
    }
    if (h.contains("timeoutSeconds")) {
        if (h["timeoutSeconds"].is_number() && h["timeoutSeconds"].get<double>() > 0)
            s.timeoutSeconds = h["timeoutSeconds"].get<double>();
        else
            log::warning("product settings: http.timeoutSeconds should be a positive number; using ", s.timeoutSeconds);
    }
    if (h.contains("maxResponseBytes")) {
        // A value written as 1048576.0 counts as floating point in the JSON library and is turned
        // down, as is a negative one.
        if (h["maxResponseBytes"].is_number_unsigned() && h["maxResponseBytes"].get<std::size_t>() > 0)
            s.maxResponseBytes = h["maxResponseBytes"].get<std::size_t>();
        else
            log::warning("product settings: http.maxResponseBytes should be a positive whole number; using ",
                         s.maxResponseBytes);
    }
    return s;
}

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
    // Without the cast, bytes above 127 could be negative and count as control characters.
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
    // The path is cut off before the search for '@', so an '@' in a path or query is not taken for
    // the end of the user part.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    // An IPv6 host has colons of its own, so it is taken from between its brackets: "[::1]:80"
    // gives "::1". A missing bracket gives an empty host.
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        return close == std::string::npos ? std::string() : lower(rest.substr(1, close - 1));
    }
    return lower(rest.substr(0, rest.find(':')));
}

// Compares text only and expects the form hostOf returns: lower case, without brackets or port.
bool HttpClient::isLoopbackHost(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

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
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos) {
            response.error = "malformed header '" + name + "'";
            return response;
        }
    }
    // perform() may run on several threads at once; call_once lets one do the global setup while
    // the others wait for it.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot start an HTTP request";
        return response;
    }
    curl_slist* headerList = nullptr;
    for (const auto& [name, value] : request.headers)
        headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    // libcurl keeps only a pointer to this list, so its owner has to live until the transfer is
    // over.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(headerList, &curl_slist_free_all);

    Sink sink{&response.body, request.maxResponseBytes};
    char errorText[CURL_ERROR_SIZE] = {0};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L); // worker threads must not get SIGALRM
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    // Connecting gets at most 10 seconds of the total: a 30 second timeout allows 10, a 4 second
    // one allows 4.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(request.timeoutSeconds, 10.0) * 1000));
    // Ends a transfer whose announced length is too large; writeBody covers replies that announce
    // none.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Frontline/0.1");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
    if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    if (request.method == "POST") {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // The body is not copied, so `request` must outlive the transfer. The explicit size lets
        // it contain NUL bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode rc = curl_easy_perform(c);
    // Read before the result is judged, so a transfer that fails after the status line still
    // reports its status.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    // Tested first because curl reports a stop by writeBody as an ordinary write error. The
    // partial body is dropped here, while after other errors the bytes received so far stay.
    if (sink.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        response.error = "reply larger than " + std::to_string(request.maxResponseBytes) + " bytes";
        response.body.clear();
    } else if (rc != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    }
    return response;
}

// Both lambdas share `result`: the worker fills it and the completion reads it. An empty `done` is
// accepted, and the reply is then dropped.
void HttpClient::send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    auto result = std::make_shared<HttpResponse>();
    Engine& engine = Engine::current();
    engine.tasks().submit(
        [request = std::move(request), result] { *result = perform(request); },
        [result, done = std::move(done)] {
            if (done) done(*result);
        },
        engine.clock().frameCount);
}

} // namespace fl
