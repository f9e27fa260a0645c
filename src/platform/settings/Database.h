#pragma once
// A SQLite file opened for durable writes, shared by every store of the
// engine (the stored settings, the analytics queue): a commit is on disk
// when it returns (WAL journal, full sync), and a crash mid-write leaves the
// last commit intact. A damaged file is reported, moved aside as
// FILE.damaged-N (with its journal files) and replaced by an empty database.
// Only a file SQLite itself calls corrupt or not a database, or one whose
// tables have another shape, counts as damaged: a file that is busy (another
// process holds it past the busy timeout), unreadable or on a failing disk is
// left exactly as it was and open() fails.
//
// A store made by the game carries kGameApplicationId in its header. A file
// that does not is the game's only when it holds nothing but the store's
// own tables (as files from before the mark did); any other database, one
// with triggers or views of its own above all, belongs to someone else and
// is refused unread and unwritten. A symbolic link at the store's path that
// leads nowhere is refused rather than followed.
//
// Values reach SQL only through bound parameters, never through the text of
// a statement.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace fl {

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The mark in the header of every store the game makes ("FRNT").
    static constexpr std::int32_t kGameApplicationId = 0x46524E54;

    // Says whether an opened file's tables have the shape the store needs;
    // false (with a reason) marks the file as foreign.
    using ShapeCheck = std::function<bool(Database&, std::string& why)>;

    // Opens or creates `path` (and its folder) and runs `schema` (statements
    // such as CREATE TABLE IF NOT EXISTS), then `shape` when given. `what`
    // names the store in messages ("settings store"). False when no
    // database can be had, or the file is busy or unreadable (then it is
    // untouched); a damaged file moved aside is not a failure (notice() says
    // so, movedTo() names where it went).
    bool open(const std::string& path, const std::vector<std::string>& schema, const std::string& what,
              std::string& error, const ShapeCheck& shape = {});
    // Makes open() a store of the game's: a file without the game's mark is
    // refused unless all it holds are `ownTables`, and a file opened gets
    // the mark.
    void setOwnTables(std::vector<std::string> ownTables) { ownTables_ = std::move(ownTables); }
    // For a file that opened but whose content the store cannot use: moves
    // it aside and opens an empty one, as open() does for a damaged file.
    bool replaceDamaged(const std::vector<std::string>& schema, const std::string& what, std::string& error);
    // Opens an existing file for reading only (no journal change, no schema),
    // as when reading what is left of a damaged file.
    bool openReadOnly(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& notice() const { return notice_; }
    const std::string& movedTo() const { return movedTo_; }

    // True when the last failure was SQLite finding the file corrupt or not
    // a database.
    bool lastFailureIsDamage() const;
    // How long a statement waits for another process's lock, milliseconds.
    static constexpr int kBusyTimeoutMs = 2000;

    // Runs a statement that takes no values; false with `error` set.
    bool exec(const char* sql, std::string& error);
    std::string lastError() const;

    // Runs `body` in one IMMEDIATE transaction: committed when it returns
    // true, rolled back otherwise (with `error` set).
    template <class F> bool transaction(std::string& error, F&& body) {
        if (!exec("BEGIN IMMEDIATE", error)) return false;
        if (body() && exec("COMMIT", error)) return true;
        if (error.empty()) error = lastError();
        std::string ignored;
        exec("ROLLBACK", ignored);
        return false;
    }

    // A prepared statement that finalises itself.
    class Statement {
    public:
        Statement(const Database& db, const char* sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        explicit operator bool() const { return st_ != nullptr; }

        // Parameters count from 1, as in the statement's ?1, ?2, ...
        Statement& bind(int index, std::string_view text);
        Statement& bind(int index, std::int64_t value);
        // True while a result row is ready; false at the end or on error.
        bool row();
        // Runs a statement that returns no rows; true when it completed.
        bool run();
        void reset();
        // True once a step ended in an error rather than a row or the end.
        bool failed() const { return failed_; }

        std::int64_t integer(int column) const;
        std::string text(int column) const;
        bool isInteger(int column) const;

    private:
        const Database* db_;
        sqlite3_stmt* st_ = nullptr;
        bool failed_ = false;
    };

private:
    enum class Outcome { Opened, Damaged, Unavailable };
    Outcome openFile(const std::vector<std::string>& schema, const ShapeCheck& shape, std::string& error);
    // For a store of the game's: Opened when the file at path_ is absent,
    // empty or the game's; Unavailable (with why) when it is someone else's;
    // Damaged when SQLite cannot read it. Reads only.
    Outcome checkOwner(std::string& why);
    bool moveAside(const std::string& what, std::string& error);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string notice_;
    std::string movedTo_;
    std::vector<std::string> ownTables_; // empty: any database will do
    bool marked_ = false;                // the file at path_ carries the game's mark
    mutable int lastCode_ = 0; // SQLite's result code of the last failure
};

} // namespace fl
