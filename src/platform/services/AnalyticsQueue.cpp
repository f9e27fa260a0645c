/*
 * Keeps events in one SQLite table in append order, and small integers, including the count of
 * dropped events, in a second. append() adds at the new end and trims the old end, while the
 * client reads from the old end with oldest() and deletes with removeThrough() after a successful
 * send. The dropped count grows in append() and shrinks in acknowledgeDropped().
 */
#include "platform/services/AnalyticsQueue.h"

#include "platform/core/Log.h"

namespace fl {

AnalyticsQueue::~AnalyticsQueue() { close(); }

void AnalyticsQueue::close() { db_.close(); }

bool AnalyticsQueue::open(const std::string& path, std::string& error) {
    // AUTOINCREMENT keeps SQLite from reusing an id even after the table was emptied, which
    // removeThrough() and the seq sent to the server rely on.
    const std::vector<std::string> schema = {
        "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS flags (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"};
    // SQLite itself creates sqlite_sequence for the AUTOINCREMENT column, so it is listed beside
    // the two tables of the schema.
    db_.setOwnTables({"events", "flags", "sqlite_sequence"});
    return db_.open(path, schema, "analytics queue", error);
}

bool AnalyticsQueue::append(const std::string& body) {
    if (!db_.isOpen()) return false;
    std::int64_t excess = 0;
    std::string error;
    // Insert, trim and count share one transaction, so the dropped count stays in step with the
    // rows deleted.
    const bool ok = db_.transaction(error, [&] {
        if (!Database::Statement(db_, "INSERT INTO events(body) VALUES(?1)").bind(1, body).run()) return false;
        Database::Statement count(db_, "SELECT COUNT(*) FROM events");
        if (!count.row()) return false;
        // Signed, so a queue with room gives a negative number. Normally the excess is 1, but
        // reopening 10000 rows with a capacity of 100 makes the next append drop 9901. The new row
        // has the highest id and capacity is at least 1, so it survives the trim.
        excess = count.integer(0) - static_cast<std::int64_t>(capacity_);
        if (excess <= 0) return true;
        return Database::Statement(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)")
                   .bind(1, excess)
                   .run() &&
               Database::Statement(db_, "INSERT INTO flags(key, value) VALUES('dropped', ?1) "
                                        "ON CONFLICT(key) DO UPDATE SET value = value + excluded.value")
                   .bind(1, excess)
                   .run();
    });
    if (!ok) {
        log::errorOnce("analytics: events that could not be queued", "analytics: cannot queue an event: ", error);
        return false;
    }
    if (excess > 0)
        log::warningOnce("analytics: events dropped from a full queue", "analytics: queue full (", capacity_,
                         " events); dropping the oldest");
    return true;
}

std::vector<QueuedEvent> AnalyticsQueue::oldest(std::size_t n) const {
    std::vector<QueuedEvent> out;
    Database::Statement q(db_, "SELECT id, body FROM events ORDER BY id LIMIT ?1");
    // A failed statement looks like an empty queue, and sendBatch() then sends nothing.
    if (!q) return out;
    q.bind(1, static_cast<std::int64_t>(n));
    while (q.row()) out.push_back({q.integer(0), q.text(1)});
    return out;
}

bool AnalyticsQueue::removeThrough(std::int64_t id) {
    if (!db_.isOpen()) return false;
    // Events appended while the batch was travelling have higher ids and stay.
    if (!Database::Statement(db_, "DELETE FROM events WHERE id <= ?1").bind(1, id).run()) {
        log::errorOnce("analytics: sent events that could not be removed", "analytics: cannot remove sent events: ",
                       db_.lastError());
        return false;
    }
    return true;
}

std::size_t AnalyticsQueue::size() const {
    Database::Statement q(db_, "SELECT COUNT(*) FROM events");
    return q.row() ? static_cast<std::size_t>(q.integer(0)) : 0;
}

void AnalyticsQueue::acknowledgeDropped(std::int64_t reported) {
    if (reported <= 0) return;
    // Subtracts instead of clearing, so drops counted since the report remain; MAX keeps the count
    // from going negative. Without a stored count no row matches and nothing changes.
    Database::Statement(db_, "UPDATE flags SET value = MAX(0, value - ?1) WHERE key = 'dropped'").bind(1, reported).run();
}

std::int64_t AnalyticsQueue::flag(const std::string& key) const {
    // A key that was never stored reads as 0, the same as a stored 0.
    Database::Statement q(db_, "SELECT value FROM flags WHERE key = ?1");
    if (!q) return 0;
    q.bind(1, key);
    return q.row() ? q.integer(0) : 0;
}

bool AnalyticsQueue::setFlag(const std::string& key, std::int64_t value) {
    // An existing value is replaced here, whereas append() adds to the dropped count.
    return Database::Statement(db_, "INSERT INTO flags(key, value) VALUES(?1, ?2) "
                                    "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .bind(1, key)
        .bind(2, value)
        .run();
}

} // namespace fl
