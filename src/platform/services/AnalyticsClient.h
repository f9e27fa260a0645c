#pragma once
// The engine's analytics client: design events and progression events go
// to the trace (`analytics` records) and to a durable local queue. When the
// product settings name an endpoint, events are sent in batches as JSON and
// leave the queue only once the server accepted them (2xx); a failure waits
// with exponential back-off (real time) and tries again. Nothing leaves the
// device before initialise() was called once on it (the player agreed); the
// mark is kept with the queue, so later runs send without asking again.
//
// Product settings, "analytics" object (all optional):
//   endpoint             address events are POSTed to; absent: events stay local.
//                        https, or http to a loopback host only.
//   batchSize            events per request (default 50)
//   maxQueued            events kept at most; the oldest are dropped past it (10000)
//   sendIntervalSeconds  real seconds between batches, so events travel together (10)
//   retryInitialSeconds  first back-off after a failure, doubled per failure (2)
//   retryMaxSeconds      longest back-off (300)
#include "platform/core/Json.h"
#include "platform/core/Subsystem.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/HttpClient.h"

#include <memory>
#include <string>

namespace fl {

enum class ProgressionStatus { Start, Complete, Fail };
const char* progressionStatusName(ProgressionStatus status);

struct AnalyticsSettings {
    std::string endpoint; // empty: events stay local
    std::size_t batchSize = 50;
    std::size_t maxQueued = 10000;
    double sendIntervalSeconds = 10;
    double retryInitialSeconds = 2;
    double retryMaxSeconds = 300;
    // Largest counts the settings may give: a queue past a million events is
    // a typo, and both must fit the queue's signed arithmetic.
    static constexpr std::uint64_t kMostQueued = 1000000;
    static constexpr std::uint64_t kMostPerBatch = 10000;
    // Bad values are reported once (configProblem) and replaced by the defaults.
    static AnalyticsSettings fromConfig(const Json& productConfig);
};

class AnalyticsClient final : public Subsystem {
public:
    explicit AnalyticsClient(AnalyticsSettings settings, HttpSettings http = {});
    ~AnalyticsClient() override;

    // Opens the queue file; false with `error` when no queue can be had.
    bool open(const std::string& queuePath, std::string& error);
    // The queue file for a settings file: "analytics-queue.db" beside it.
    static std::string queuePathBeside(const std::string& settingsPath);

    // The client the game's facade talks to (the one most recently made).
    static AnalyticsClient* current();

    void initialise();
    void designEvent(const std::string& id);
    void designEvent(const std::string& id, float value);
    void progressionEvent(ProgressionStatus status, const std::string& name1, const std::string& name2, int score);

    const char* name() const override { return "analytics"; }
    // Sends the next batch when one is due (real time).
    void update(float dt) override;

    AnalyticsQueue& queue() { return queue_; }
    const AnalyticsSettings& settings() const { return settings_; }
    bool sending() const { return inFlight_; }
    int failures() const { return failures_; }
    // Real time (realtimeSinceStartup) before which no batch is sent.
    double nextAttempt() const { return nextAttempt_; }

private:
    void record(Json event);
    void sendBatch();
    void finishBatch(const HttpResponse& response, std::int64_t lastId, std::int64_t droppedReported);
    double now() const;

    AnalyticsSettings settings_;
    HttpClient http_;
    AnalyticsQueue queue_;
    bool endpointUsable_ = false;
    bool maySend_ = false;   // the queue's "may send" mark, kept in memory too
    bool queueEmpty_ = true; // known to hold nothing since the last check
    bool inFlight_ = false;
    int failures_ = 0;
    double nextAttempt_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace fl
