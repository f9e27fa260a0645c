#include "platform/services/AnalyticsQueue.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace fl {
namespace {

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// A prepared statement that finalises itself. Every value reaches SQL
// through a bound parameter, never through the statement text.
struct Statement {
    sqlite3_stmt* st = nullptr;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) st = nullptr;
    }
    ~Statement() { sqlite3_finalize(st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return st != nullptr; }
};

} // namespace

AnalyticsQueue::~AnalyticsQueue() { close(); }

void AnalyticsQueue::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool AnalyticsQueue::openDatabase(std::string& error) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    bool ok = exec(db_, "PRAGMA journal_mode=WAL", error) && exec(db_, "PRAGMA synchronous=FULL", error);
    if (ok) {
        Statement check(db_, "PRAGMA quick_check");
        ok = check && sqlite3_step(check.st) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.st, 0))) == "ok";
        if (!ok) error = "the file fails its integrity check";
    }
    ok = ok &&
         exec(db_, "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, body TEXT NOT NULL)", error) &&
         exec(db_, "CREATE TABLE IF NOT EXISTS flags (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)", error);
    if (!ok) close();
    return ok;
}

void AnalyticsQueue::moveAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    for (int n = 1;; ++n) {
        target = path_ + ".damaged-" + std::to_string(n);
        if (!fs::exists(target, ec)) break;
    }
    fs::rename(path_, target, ec);
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    log::error("analytics: queue file ", path_, " was damaged; moved aside to ", target, " and started empty");
}

bool AnalyticsQueue::open(const std::string& path, std::string& error) {
    close();
    path_ = path;
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string why;
    if (openDatabase(why)) return true;
    if (!std::filesystem::exists(path_, ec)) {
        error = path_ + ": cannot open the analytics queue: " + why;
        return false;
    }
    log::error("analytics: ", path_, ": ", why);
    moveAside();
    why.clear();
    if (openDatabase(why)) return true;
    error = path_ + ": cannot create the analytics queue: " + why;
    return false;
}

bool AnalyticsQueue::append(const std::string& body) {
    if (!db_) return false;
    std::string error;
    if (!exec(db_, "BEGIN IMMEDIATE", error)) {
        log::error("analytics: cannot queue an event: ", error);
        return false;
    }
    bool ok = false;
    {
        Statement ins(db_, "INSERT INTO events(body) VALUES(?1)");
        if (ins) {
            sqlite3_bind_text(ins.st, 1, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(ins.st) == SQLITE_DONE;
        }
    }
    std::int64_t excess = 0;
    if (ok) {
        Statement count(db_, "SELECT COUNT(*) FROM events");
        ok = count && sqlite3_step(count.st) == SQLITE_ROW;
        if (ok) excess = sqlite3_column_int64(count.st, 0) - static_cast<std::int64_t>(capacity_);
    }
    if (ok && excess > 0) {
        Statement trim(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
        Statement bump(db_, "INSERT INTO flags(key, value) VALUES('dropped', ?1) "
                            "ON CONFLICT(key) DO UPDATE SET value = value + excluded.value");
        ok = trim && bump;
        if (ok) {
            sqlite3_bind_int64(trim.st, 1, excess);
            sqlite3_bind_int64(bump.st, 1, excess);
            ok = sqlite3_step(trim.st) == SQLITE_DONE && sqlite3_step(bump.st) == SQLITE_DONE;
        }
    }
    if (ok && exec(db_, "COMMIT", error)) {
        if (excess > 0) log::warning("analytics: queue full (", capacity_, " events); dropped the oldest ", excess);
        return true;
    }
    if (error.empty()) error = sqlite3_errmsg(db_);
    std::string ignored;
    exec(db_, "ROLLBACK", ignored);
    log::error("analytics: cannot queue an event: ", error);
    return false;
}

std::vector<QueuedEvent> AnalyticsQueue::oldest(std::size_t n) const {
    std::vector<QueuedEvent> out;
    if (!db_) return out;
    Statement q(db_, "SELECT id, body FROM events ORDER BY id LIMIT ?1");
    if (!q) return out;
    sqlite3_bind_int64(q.st, 1, static_cast<sqlite3_int64>(n));
    while (sqlite3_step(q.st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.st, 1));
        out.push_back({sqlite3_column_int64(q.st, 0), text ? text : ""});
    }
    return out;
}

bool AnalyticsQueue::removeThrough(std::int64_t id) {
    if (!db_) return false;
    Statement del(db_, "DELETE FROM events WHERE id <= ?1");
    if (!del) return false;
    sqlite3_bind_int64(del.st, 1, id);
    if (sqlite3_step(del.st) != SQLITE_DONE) {
        log::error("analytics: cannot remove sent events: ", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::size_t AnalyticsQueue::size() const {
    if (!db_) return 0;
    Statement q(db_, "SELECT COUNT(*) FROM events");
    if (!q || sqlite3_step(q.st) != SQLITE_ROW) return 0;
    return static_cast<std::size_t>(sqlite3_column_int64(q.st, 0));
}

void AnalyticsQueue::acknowledgeDropped(std::int64_t reported) {
    if (reported <= 0 || !db_) return;
    Statement q(db_, "UPDATE flags SET value = MAX(0, value - ?1) WHERE key = 'dropped'");
    if (!q) return;
    sqlite3_bind_int64(q.st, 1, reported);
    sqlite3_step(q.st);
}

std::int64_t AnalyticsQueue::flag(const std::string& key) const {
    if (!db_) return 0;
    Statement q(db_, "SELECT value FROM flags WHERE key = ?1");
    if (!q) return 0;
    sqlite3_bind_text(q.st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return sqlite3_step(q.st) == SQLITE_ROW ? sqlite3_column_int64(q.st, 0) : 0;
}

bool AnalyticsQueue::setFlag(const std::string& key, std::int64_t value) {
    if (!db_) return false;
    Statement q(db_, "INSERT INTO flags(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!q) return false;
    sqlite3_bind_text(q.st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(q.st, 2, value);
    return sqlite3_step(q.st) == SQLITE_DONE;
}

} // namespace fl
