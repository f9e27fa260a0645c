/*
 * Turns design and progression events into JSON records, traces them, stores them in the durable
 * queue and posts them in batches to the configured endpoint. Storing needs only an open queue;
 * sending also needs a usable endpoint, the stored maySend mark, a reachable network and a due
 * time, all tested in update(). One batch is in flight at a time: sendBatch() hands it to
 * HttpClient, and finishBatch() either deletes the sent rows or sets the time of the next try.
 * open() has to succeed before initialise(), which can save the mark only in an open queue.
 */
#include "platform/services/AnalyticsClient.h"

#include "platform/core/ConfigProblems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/Device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace fl {
namespace {

AnalyticsClient* currentClient = nullptr;
const char* const kMaySend = "maySend";

// Seconds up to a day: longer waits are a typo, and every wait must fit a
// clock reading without overflowing.
double seconds(const Json& o, const char* key, double fallback) {
    if (!o.contains(key)) return fallback;
    // The type test comes first, so a string or object is never read as a number. Both ends count
    // as valid, and 0 means no wait at all.
    if (o[key].is_number() && o[key].get<double>() >= 0 && o[key].get<double>() <= 86400) return o[key].get<double>();
    configProblem(log::concat("product settings: analytics.", key, " should be seconds from 0 to 86400; using ",
                              fallback));
    return fallback;
}

// A count from 1 to `most`; read as unsigned only once it is known to fit,
// so 2^63 or a negative number never wraps into a small one.
std::size_t wholeNumber(const Json& o, const char* key, std::size_t fallback, std::uint64_t most) {
    if (!o.contains(key)) return fallback;
    const Json& v = o[key];
    // Only JSON integers without a sign pass: 50 is taken, while -1, 50.0 and "50" are reported
    // and replaced by the fallback.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() >= 1 && v.get<std::uint64_t>() <= most)
        return static_cast<std::size_t>(v.get<std::uint64_t>());
    configProblem(log::concat("product settings: analytics.", key, " should be a whole number from 1 to ", most,
                              "; using ", fallback));
    return fallback;
}

} // namespace

const char* progressionStatusName(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value outside the enum. Having no default label lets compilers warn when a
    // new status is not handled above.
    return "start";
}

AnalyticsSettings AnalyticsSettings::fromConfig(const Json& config) {
    AnalyticsSettings s;
    if (!config.is_object() || !config.contains("analytics")) return s;
    const Json& a = config["analytics"];
    if (!a.is_object()) {
        configProblem("product settings: \"analytics\" should be an object; events stay local");
        return s;
    }
    // A null endpoint counts as absent and is not reported.
    if (a.contains("endpoint") && !a["endpoint"].is_null()) {
        if (a["endpoint"].is_string()) s.endpoint = a["endpoint"].get<std::string>();
        else configProblem("product settings: analytics.endpoint should be an address; events stay local");
    }
    s.batchSize = wholeNumber(a, "batchSize", s.batchSize, AnalyticsSettings::kMostPerBatch);
    s.maxQueued = wholeNumber(a, "maxQueued", s.maxQueued, AnalyticsSettings::kMostQueued);
    s.sendIntervalSeconds = seconds(a, "sendIntervalSeconds", s.sendIntervalSeconds);
    s.retryInitialSeconds = seconds(a, "retryInitialSeconds", s.retryInitialSeconds);
    // The ceiling is never below the first wait: an initial 600 with the default maximum of 300
    // gives a maximum of 600. Otherwise finishBatch() would cut even the first wait short. This
    // needs retryInitialSeconds to be read already.
    s.retryMaxSeconds = std::max(s.retryInitialSeconds, seconds(a, "retryMaxSeconds", s.retryMaxSeconds));
    return s;
}

AnalyticsClient::AnalyticsClient(AnalyticsSettings settings, HttpSettings http)
    : settings_(std::move(settings)), http_(http) {
    queue_.setCapacity(settings_.maxQueued);
    if (!settings_.endpoint.empty()) {
        std::string why;
        if (!HttpClient::allowedUrl(settings_.endpoint, why)) {
            log::error("analytics: endpoint not used: ", why, "; events stay local");
        } else if (settings_.endpoint.rfind("http://", 0) == 0 &&
                   !HttpClient::isLoopbackHost(HttpClient::hostOf(settings_.endpoint))) {
            // Events describe how this player plays; they travel encrypted.
            log::error("analytics: endpoint not used: plain http is only allowed to this machine; use https");
        } else {
            endpointUsable_ = true;
        }
    }
    currentClient = this;
}

// A reply may still arrive after this, so the shared mark is cleared for the callback made in
// sendBatch(). The global pointer is reset only if it still names this client, so destroying an
// older client does not unregister a newer one.
AnalyticsClient::~AnalyticsClient() {
    *alive_ = false;
    if (currentClient == this) currentClient = nullptr;
}

AnalyticsClient* AnalyticsClient::current() { return currentClient; }

std::string AnalyticsClient::queuePathBeside(const std::string& settingsPath) {
    // A bare file name has an empty parent, which gives a queue path relative to the working
    // directory.
    const auto parent = std::filesystem::path(settingsPath).parent_path();
    return (parent / "analytics-queue.db").string();
}

bool AnalyticsClient::open(const std::string& queuePath, std::string& error) {
    if (!queue_.open(queuePath, error)) return false;
    // Restores the mark from an earlier run; a flag that was never stored reads as 0, so a new
    // queue starts without permission to send.
    maySend_ = queue_.flag(kMaySend) == 1;
    queueEmpty_ = queue_.size() == 0;
    return true;
}

double AnalyticsClient::now() const {
    // Without an engine the time is 0, equal to the starting value of nextAttempt_, so no wait is
    // pending.
    return Engine::has() ? Engine::current().clock().realtimeSinceStartup : 0.0;
}

void AnalyticsClient::initialise() {
    log::info("analytics: initialised");
    // The memory copy becomes true only if the write succeeded, so a failed write leaves sending
    // off and a later call tries again.
    if (queue_.isOpen() && !maySend_) maySend_ = queue_.setFlag(kMaySend, 1);
}

void AnalyticsClient::record(Json event) {
    // Traced before the queue test and before clientTime is added, so events show up without a
    // queue and their trace records do not vary with the wall clock.
    Trace::write("analytics", event);
    if (!queue_.isOpen()) return;
    // The wall clock only stamps the event for the server; nothing in the
    // game reads it.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    event["clientTime"] = ms;
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default would
    // throw. Clearing queueEmpty_ makes update() look at the queue again.
    if (queue_.append(event.dump(-1, ' ', false, Json::error_handler_t::replace))) queueEmpty_ = false;
}

void AnalyticsClient::designEvent(const std::string& id) { record(Json{{"event", "design"}, {"id", id}}); }

void AnalyticsClient::designEvent(const std::string& id, float value) {
    record(Json{{"event", "design"}, {"id", id}, {"value", floatJson(value)}});
}

void AnalyticsClient::progressionEvent(ProgressionStatus status, const std::string& name1, const std::string& name2,
                                       int score) {
    record(Json{{"event", "progression"},
                {"status", progressionStatusName(status)},
                {"names", Json::array({name1, name2})},
                {"score", score}});
}

void AnalyticsClient::update(float) {
    // Member tests come first and the count query last, so a frame with nothing to do costs
    // little.
    if (!endpointUsable_ || inFlight_ || !queue_.isOpen()) return;
    if (now() < nextAttempt_) return;
    if (!Device::reachable()) return; // offline is not a failure; try again when back
    if (!maySend_ || queueEmpty_) return;
    if (queue_.size() == 0) {
        queueEmpty_ = true; // no query per frame while there is nothing to send
        return;
    }
    sendBatch();
}

void AnalyticsClient::sendBatch() {
    const auto events = queue_.oldest(settings_.batchSize);
    if (events.empty()) return;
    Json batch = Json::array();
    for (const auto& e : events) {
        Json body;
        std::string error;
        // A skipped row still leaves the queue with its batch, because lastId comes from the last
        // row read. With ids 4, 5 and 6 and 5 unreadable, 4 and 6 are sent and a success removes
        // all three, so a bad row cannot block the queue.
        if (!parseJson(e.body, body, error) || !body.is_object()) {
            log::warningOnce("analytics: unreadable queued events", "analytics: skipping an unreadable queued event (",
                             error, ")");
            continue;
        }
        body["seq"] = e.id; // lets the server drop a batch it already has
        batch.push_back(std::move(body));
    }
    // The number sent is the number later subtracted. If 30 are reported and 5 more are dropped
    // meanwhile, 35 - 30 leaves 5 for the next batch.
    const std::int64_t dropped = queue_.dropped();
    Json payload{{"events", std::move(batch)}, {"dropped", dropped}};
    HttpRequest req = http_.request("POST", settings_.endpoint);
    req.followRedirects = false; // a redirected POST would lose its body
    req.headers.emplace_back("Content-Type", "application/json");
    req.body = payload.dump();
    // Set before send(), so a reply delivered before send() returns would not have its reset
    // overwritten.
    inFlight_ = true;
    const std::int64_t lastId = events.back().id;
    // The callback holds a raw this, so it first checks through this weak pointer that the client
    // still exists.
    std::weak_ptr<bool> alive = alive_;
    HttpClient::send(std::move(req), [this, alive, lastId, dropped](const HttpResponse& r) {
        if (auto a = alive.lock(); a && *a) finishBatch(r, lastId, dropped);
    });
}

void AnalyticsClient::finishBatch(const HttpResponse& r, std::int64_t lastId, std::int64_t droppedReported) {
    inFlight_ = false;
    if (r.ok()) {
        // Rows are deleted only now. A run that ends before this point sends them again with the
        // same seq.
        queue_.removeThrough(lastId);
        queue_.acknowledgeDropped(droppedReported);
        failures_ = 0;
        // More waiting: the next batch goes at once, else after the interval.
        nextAttempt_ = queue_.size() > 0 ? now() : now() + settings_.sendIntervalSeconds;
        return;
    }
    ++failures_;
    // With the defaults the waits are 2, 4, 8 and so on to 256 seconds at the eighth failure; the
    // ninth would be 512 and is held at 300. Capping the exponent at 30 keeps the power small
    // however long the failures last.
    const double wait = std::min(settings_.retryMaxSeconds,
                                 settings_.retryInitialSeconds * std::pow(2.0, std::min(failures_ - 1, 30)));
    nextAttempt_ = now() + wait;
    log::warningOnce("analytics: batches that could not be sent", "analytics: sending ", settings_.endpoint, " failed (",
                 r.error.empty() ? "status " + std::to_string(r.status) : r.error, "); next try in ",
                 shortFloat(static_cast<float>(wait)), " s");
}

} // namespace fl
