#pragma once
// The analytics client's durable queue: one SQLite file of events waiting to
// be sent. An append is committed (WAL, full sync) before it returns, so a
// run that is killed loses no event it reported. The queue holds at most
// `capacity` events; past that the oldest are dropped and counted, and the
// count survives restarts until the server has been told.
#include "platform/settings/Database.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace fl {

struct QueuedEvent {
    std::int64_t id = 0; // increasing in append order; never reused
    std::string body;    // one JSON object
};

class AnalyticsQueue {
public:
    AnalyticsQueue() = default;
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // Opens or creates the queue file (and its folder). A damaged file is
    // moved aside as FILE.damaged-N with one error line and replaced by an
    // empty queue; false only when no queue can be had at all.
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return db_.isOpen(); }
    const std::string& path() const { return db_.path(); }

    // At least 1; at most what the queue's signed counts can hold.
    void setCapacity(std::size_t events) {
        capacity_ = events == 0 ? 1 : std::min<std::size_t>(events, std::numeric_limits<std::int64_t>::max());
    }
    std::size_t capacity() const { return capacity_; }

    // Commits one event; drops the oldest past capacity. False (logged) when
    // the file cannot be written.
    bool append(const std::string& body);
    // Up to `n` of the oldest events, oldest first.
    std::vector<QueuedEvent> oldest(std::size_t n) const;
    // Removes every event with an id up to and including `id` (the server
    // accepted them).
    bool removeThrough(std::int64_t id);
    std::size_t size() const;

    // Events dropped for lack of room and not yet reported to the server.
    std::int64_t dropped() const { return flag("dropped"); }
    void acknowledgeDropped(std::int64_t reported);

    // Small integers kept with the queue (the client's "may send" mark).
    std::int64_t flag(const std::string& key) const;
    bool setFlag(const std::string& key, std::int64_t value);

private:
    Database db_;
    std::size_t capacity_ = 10000;
};

} // namespace fl
