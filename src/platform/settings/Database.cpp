/*
 * Opens a SQLite file, checks it and applies the caller's schema, and starts over with an empty
 * file when an existing one cannot be used. open() tries openFile(), and on failure moveAside()
 * renames the file and openFile() runs once more; replaceDamaged() enters the same path at the
 * renaming step. After a failed openFile() the handle is closed and null, which is what isOpen()
 * and Statement test. Statements must be gone before close(), because SQLite refuses to close a
 * connection that still has them.
 */
#include "platform/settings/Database.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <filesystem>

namespace fl {

Database::~Database() { close(); }

void Database::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool Database::exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    // The message belongs to SQLite and is freed with sqlite3_free, which accepts null, once its
    // text has been copied into `error`.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db_);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

std::string Database::lastError() const { return db_ ? sqlite3_errmsg(db_) : "no database is open"; }

bool Database::openFile(const std::vector<std::string>& schema, std::string& error) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually provides a handle even when opening fails. It carries the message and
        // still has to be closed.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // Opening alone does not read the file's content, so a file that is no database typically
    // shows up here.
    bool ok = exec("PRAGMA journal_mode=WAL", error) && exec("PRAGMA synchronous=FULL", error);
    if (ok) {
        // The enclosing block finalises `check` before close() can run below. A sound file yields
        // the single row "ok".
        Statement check(*this, "PRAGMA quick_check");
        ok = check && check.row() && check.text(0) == "ok";
        if (!ok) error = "the file fails its integrity check";
    }
    // After a first failure `ok` skips the remaining statements, so `error` keeps the first cause.
    for (const auto& sql : schema) ok = ok && exec(sql.c_str(), error);
    if (!ok) close();
    return ok;
}

void Database::moveAside(const std::string& what) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    // Counts up to the first free name, so earlier damaged copies are kept: with .damaged-1
    // present, the file becomes .damaged-2.
    for (int n = 1;; ++n) {
        target = path_ + ".damaged-" + std::to_string(n);
        if (!fs::exists(target, ec)) break;
    }
    fs::rename(path_, target, ec);
    // The journal files belong to the damaged file; they must not be
    // replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    notice_ = what + " " + path_ + " was damaged; moved aside to " + target + " and started empty";
    log::error(notice_);
}

bool Database::open(const std::string& path, const std::vector<std::string>& schema, const std::string& what,
                    std::string& error) {
    close();
    path_ = path;
    notice_.clear();
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string why;
    if (openFile(schema, why)) return true;
    // With no file at the path there is nothing to move aside, so the failure lies elsewhere, such
    // as in a folder that cannot be created.
    if (!std::filesystem::exists(path_, ec)) {
        error = path_ + ": cannot open the " + what + ": " + why;
        return false;
    }
    log::error(what, ": ", path_, ": ", why);
    moveAside(what);
    why.clear();
    if (openFile(schema, why)) return true;
    error = path_ + ": cannot create the " + what + ": " + why;
    return false;
}

bool Database::replaceDamaged(const std::vector<std::string>& schema, const std::string& what, std::string& error) {
    // The connection is closed before its file is renamed, so it does not go on using the old one.
    close();
    moveAside(what);
    std::string why;
    if (openFile(schema, why)) return true;
    error = path_ + ": cannot create the " + what + ": " + why;
    return false;
}

// A failed prepare leaves st_ null; callers test the statement as a bool, and row() and run() then
// return false.
Database::Statement::Statement(const Database& db, const char* sql) {
    if (!db.db_ || sqlite3_prepare_v2(db.db_, sql, -1, &st_, nullptr) != SQLITE_OK) st_ = nullptr;
}

Database::Statement::~Statement() { sqlite3_finalize(st_); }

Database::Statement& Database::Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
    // statement runs.
    sqlite3_bind_text(st_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Database::Statement& Database::Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(st_, index, value);
    return *this;
}

bool Database::Statement::row() { return st_ && sqlite3_step(st_) == SQLITE_ROW; }
bool Database::Statement::run() { return st_ && sqlite3_step(st_) == SQLITE_DONE; }
void Database::Statement::reset() { sqlite3_reset(st_); }

std::int64_t Database::Statement::integer(int column) const { return sqlite3_column_int64(st_, column); }

// Columns count from 0, unlike parameters. SQL NULL comes back as an empty string.
std::string Database::Statement::text(int column) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return t ? t : "";
}

bool Database::Statement::isInteger(int column) const { return sqlite3_column_type(st_, column) == SQLITE_INTEGER; }

} // namespace fl
