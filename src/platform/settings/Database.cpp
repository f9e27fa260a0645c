#include "platform/settings/Database.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace fl {

Database::~Database() { close(); }

// Leaves path_, notice_ and movedTo_ as they are, so replaceDamaged() can still rename the file
// after closing it. Statements must be gone by then: sqlite3_close refuses to close a connection
// that still has unfinalised ones.
void Database::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Also works with no open database: SQLite then returns a misuse code without a message, so rc and
// a fixed text stand in for what the connection would have told.
bool Database::exec(const char* sql, std::string& error) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        lastCode_ = db_ ? sqlite3_extended_errcode(db_) : rc;
        error = msg ? msg : (db_ ? sqlite3_errmsg(db_) : "no database is open");
        sqlite3_free(msg);
        return false;
    }
    return true;
}

std::string Database::lastError() const { return db_ ? sqlite3_errmsg(db_) : "no database is open"; }

bool Database::lastFailureIsDamage() const {
    // Extended codes keep the primary code in their low byte, so the mask lets every variant
    // match: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = lastCode_ & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Must run before the read-write open in openFile(), which switches the journal mode and so may
// write to the file. It uses a connection of its own, closed on every path, and leaves marked_
// telling whether the mark still has to be written.
Database::Outcome Database::checkOwner(std::string& why) {
    std::error_code ec;
    marked_ = false;
    // An absent file sets ec and an empty one has size 0; neither has an owner, so both go on to
    // the normal open, which creates the database or reports why it can't.
    if (ownTables_.empty() || std::filesystem::file_size(path_, ec) == 0 || ec) return Outcome::Opened;
    // Read as an immutable file, so a file that turns out to be someone
    // else's is not changed and gets no journal or lock files beside it.
    std::string uri = "file:";
    // In a URI these three characters would start an escape, the query or the fragment and cut the
    // path short. '#' is 0x23, so it becomes "%23": the high four bits pick '2', the low four '3'.
    for (const char c : path_) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[c & 15];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        lastCode_ = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
        why = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // too; closing null does nothing.
        sqlite3_close(db);
        return Outcome::Unavailable;
    }
    sqlite3_extended_result_codes(db, 1);
    std::int64_t id = 0;
    std::vector<std::string> strangers;
    bool read = true;
    // Runs one statement and passes each row to onRow. An error in preparing or stepping clears
    // `read`, which is looked at once after both queries, while db still holds the error.
    auto query = [&](const char* sql, auto&& onRow) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            read = false;
            return;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) onRow(st);
        if (rc != SQLITE_DONE) read = false;
        sqlite3_finalize(st);
    };
    query("PRAGMA application_id", [&](sqlite3_stmt* st) { id = sqlite3_column_int64(st, 0); });
    // A file with the game's mark is accepted without looking at its tables; the list is needed
    // just for files without it.
    if (read && id != kGameApplicationId) {
        query("SELECT type, name, tbl_name FROM sqlite_master", [&](sqlite3_stmt* st) {
            const auto col = [st](int i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                return std::string(t ? t : "");
            };
            const std::string type = col(0), table = col(2);
            const bool own = std::find(ownTables_.begin(), ownTables_.end(), table) != ownTables_.end();
            // Indexes pass when their table is an own one, which covers those SQLite makes itself,
            // such as sqlite_autoindex_settings_1 on "settings". A trigger on "settings" has that
            // table name too, but its type makes it a stranger.
            if (!own || (type != "table" && type != "index")) strangers.push_back(type + " '" + col(1) + "'");
        });
    }
    if (!read) {
        lastCode_ = sqlite3_extended_errcode(db);
        why = sqlite3_errmsg(db);
        sqlite3_close(db);
        return lastFailureIsDamage() ? Outcome::Damaged : Outcome::Unavailable;
    }
    sqlite3_close(db);
    marked_ = id == kGameApplicationId;
    // Any other nonzero id is refused whatever the file holds. With id 0 the contents decide: no
    // strangers means accepted but unmarked, while a table "notes" gives "it holds table 'notes'".
    if (id != kGameApplicationId && (id != 0 || !strangers.empty())) {
        why = id != 0 ? "it is a database of another program (application id " + std::to_string(id) + ")"
                      : "it is a database of another program (it holds " + strangers.front() + ")";
        why += "; it is left as it is";
        return Outcome::Unavailable;
    }
    return Outcome::Opened;
}

Database::Outcome Database::openFile(const std::vector<std::string>& schema, const ShapeCheck& shape,
                                     std::string& error) {
    // Cleared so that a nonzero code after the shape check can only come from this attempt.
    lastCode_ = 0;
    if (const Outcome owner = checkOwner(error); owner != Outcome::Opened) return owner;
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        lastCode_ = rc;
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return Outcome::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    bool ok = exec("PRAGMA journal_mode=WAL", error) && exec("PRAGMA synchronous=FULL", error);
    bool damaged = !ok && lastFailureIsDamage();
    if (ok) {
        // The statement lives in this block so that it is finalised before a later close(). A
        // check that cannot run is judged by SQLite's code; one that runs and reports anything but
        // "ok" is damage.
        Statement check(*this, "PRAGMA quick_check");
        if (!check || !check.row()) {
            ok = false;
            lastCode_ = sqlite3_extended_errcode(db_);
            error = lastError();
            damaged = lastFailureIsDamage();
        } else if (check.text(0) != "ok") {
            ok = false;
            damaged = true;
            error = "the file fails its integrity check";
        }
    }
    for (const auto& sql : schema) {
        if (!ok) break;
        ok = exec(sql.c_str(), error);
        damaged = !ok && lastFailureIsDamage();
    }
    // Marked once: an open that writes nothing still works on a full disk.
    if (ok && !ownTables_.empty() && !marked_) {
        const std::string mark = "PRAGMA application_id = " + std::to_string(kGameApplicationId);
        ok = exec(mark.c_str(), error);
        damaged = !ok && lastFailureIsDamage();
    }
    if (ok && shape && !shape(*this, error)) {
        ok = false;
        // A shape check that could not even read the tables failed for the
        // reason SQLite gave; one that read them found a foreign layout.
        damaged = lastCode_ == 0 || lastFailureIsDamage();
    }
    if (ok) return Outcome::Opened;
    close();
    return damaged ? Outcome::Damaged : Outcome::Unavailable;
}

// Needs the connection closed and path_ set. On success path_ is free for a new database.
bool Database::moveAside(const std::string& what, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    // Takes the first free number, so earlier damaged files are kept: with .damaged-1 present the
    // target is .damaged-2. The symlink test catches dangling links, which exists() reports as
    // absent and the rename would replace.
    for (int n = 1;; ++n) {
        target = path_ + ".damaged-" + std::to_string(n);
        if (!fs::exists(target, ec) && !fs::is_symlink(target, ec)) break;
    }
    fs::rename(path_, target, ec);
    if (ec) {
        error = path_ + ": the " + what + " is damaged and cannot be moved aside: " + ec.message();
        return false;
    }
    // The journal files belong to the damaged file; they must not be
    // replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path_ + suffix, ec)) continue;
        // The suffix goes after the new name, where SQLite looks for it, so a later openReadOnly()
        // of the moved file can find its journal.
        fs::rename(path_ + suffix, target + suffix, ec);
        // A journal that has vanished in the meantime is no failure; one still in the way is.
        if (ec && fs::exists(path_ + suffix)) {
            error = path_ + suffix + ": cannot move the damaged " + what + "'s journal aside: " + ec.message();
            return false;
        }
    }
    movedTo_ = target;
    notice_ = what + " " + path_ + " was damaged; moved aside to " + target + " and started empty";
    log::error(notice_);
    return true;
}

bool Database::open(const std::string& path, const std::vector<std::string>& schema, const std::string& what,
                    std::string& error, const ShapeCheck& shape) {
    close();
    path_ = path;
    notice_.clear();
    movedTo_.clear();
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec) && !std::filesystem::exists(path, ec)) {
        // SQLite would create the file wherever the link points.
        error = path_ + ": cannot open the " + what + ": it is a symbolic link to a file that does not exist";
        return false;
    }
    const auto parent = std::filesystem::path(path).parent_path();
    // The result is not checked here: without the folder, the open that follows fails and gives
    // the reason.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string why;
    const Outcome first = openFile(schema, shape, why);
    if (first == Outcome::Opened) return true;
    if (first == Outcome::Unavailable) {
        // Busy, unreadable or failing: the file may be perfectly good, so it
        // is left alone and the run is told.
        error = path_ + ": cannot open the " + what + ": " + why;
        return false;
    }
    log::error(what, ": ", path_, ": ", why);
    if (!moveAside(what, error)) return false;
    why.clear();
    // Tried once only: if the new file fails as well, even as damaged, open() gives up instead of
    // moving files in a loop.
    if (openFile(schema, shape, why) == Outcome::Opened) return true;
    error = path_ + ": cannot create the " + what + ": " + why;
    return false;
}

bool Database::replaceDamaged(const std::vector<std::string>& schema, const std::string& what, std::string& error) {
    close();
    if (!moveAside(what, error)) return false;
    std::string why;
    // No shape check is passed, as the tables come straight from `schema`. The path is free now,
    // so checkOwner() clears marked_ and the new file gets the mark again.
    if (openFile(schema, {}, why) == Outcome::Opened) return true;
    error = path_ + ": cannot create the " + what + ": " + why;
    return false;
}

bool Database::openReadOnly(const std::string& path, std::string& error) {
    close();
    path_ = path;
    notice_.clear();
    movedTo_.clear();
    // Without the create flag a missing file is an error, not a new empty database.
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        lastCode_ = rc;
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

// Keeps a pointer to `db`, which must outlive the statement. On failure st_ is null, so callers
// test the statement before use; lastCode_ is mutable so that this works on a const Database.
Database::Statement::Statement(const Database& db, const char* sql) : db_(&db) {
    if (!db.db_) {
        st_ = nullptr;
        return;
    }
    if (sqlite3_prepare_v2(db.db_, sql, -1, &st_, nullptr) != SQLITE_OK) {
        db_->lastCode_ = sqlite3_extended_errcode(db.db_);
        st_ = nullptr;
    }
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

// False means the end of the rows as well as an error, so a reader has to ask failed() after its
// loop. A statement that was never prepared also gives false, but without setting failed_.
bool Database::Statement::row() {
    if (!st_) return false;
    const int rc = sqlite3_step(st_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        failed_ = true;
        db_->lastCode_ = sqlite3_extended_errcode(db_->db_);
    }
    return rc == SQLITE_ROW;
}

bool Database::Statement::run() {
    if (!st_) return false;
    const int rc = sqlite3_step(st_);
    // A returned row counts as failure here, so queries belong in row().
    if (rc != SQLITE_DONE) {
        failed_ = true;
        db_->lastCode_ = sqlite3_extended_errcode(db_->db_);
    }
    return rc == SQLITE_DONE;
}

// Needed between a run and the next bind(), which SQLite refuses on a statement that has been
// stepped. Bound values survive the reset.
void Database::Statement::reset() { sqlite3_reset(st_); }

std::int64_t Database::Statement::integer(int column) const { return sqlite3_column_int64(st_, column); }

// An SQL NULL comes back as an empty string.
std::string Database::Statement::text(int column) const {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return t ? t : "";
}

// Ask this before text() or integer() on the same column: SQLite leaves the type undefined once a
// value has been converted.
bool Database::Statement::isInteger(int column) const { return sqlite3_column_type(st_, column) == SQLITE_INTEGER; }

} // namespace fl
