#pragma once
// A SQLite file opened for durable writes, shared by every store of the
// engine (the stored settings, the analytics queue): a commit is on disk
// when it returns (WAL journal, full sync), and a crash mid-write leaves the
// last commit intact. A damaged or foreign file is reported, moved aside as
// FILE.damaged-N (with its journal files) and replaced by an empty database.
//
// Values reach SQL only through bound parameters, never through the text of
// a statement.
#include <cstdint>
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

    // Opens or creates `path` (and its folder) and runs `schema` (statements
    // such as CREATE TABLE IF NOT EXISTS). `what` names the store in
    // messages ("settings store"). False only when no database can be had
    // at all; a damaged file moved aside is not a failure (notice() says so).
    bool open(const std::string& path, const std::vector<std::string>& schema, const std::string& what,
              std::string& error);
    // For a file that opened but whose content the store cannot use: moves
    // it aside and opens an empty one, as open() does for a damaged file.
    bool replaceDamaged(const std::vector<std::string>& schema, const std::string& what, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    const std::string& notice() const { return notice_; }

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

        std::int64_t integer(int column) const;
        std::string text(int column) const;
        bool isInteger(int column) const;

    private:
        sqlite3_stmt* st_ = nullptr;
    };

private:
    bool openFile(const std::vector<std::string>& schema, std::string& error);
    void moveAside(const std::string& what);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string notice_;
};

} // namespace fl
