#include "platform/settings/Settings.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

namespace fl {
namespace {

Settings* currentSettings = nullptr;

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        error = msg ? msg : sqlite3_errmsg(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

} // namespace

Settings::~Settings() {
    close();
    if (currentSettings == this) currentSettings = nullptr;
}

Settings* Settings::current() { return currentSettings; }
void Settings::setCurrent(Settings* settings) { currentSettings = settings; }

std::string Settings::defaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/frontline/settings.db";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/frontline/settings.db";
    return "frontline-settings.db";
}

void Settings::close() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool Settings::openDatabase(std::string& error) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // WAL with full sync: a commit is on disk when save() returns, and a
    // crash mid-write leaves the last commit intact.
    if (!exec(db_, "PRAGMA journal_mode=WAL", error) || !exec(db_, "PRAGMA synchronous=FULL", error)) {
        close();
        return false;
    }
    sqlite3_stmt* check = nullptr;
    bool healthy = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                   sqlite3_step(check) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        error = "the file fails its integrity check";
        close();
        return false;
    }
    if (!exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)", error)) {
        close();
        return false;
    }
    return true;
}

bool Settings::load(std::string& error) {
    values_.clear();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!key) continue;
        if (sqlite3_column_type(st, 1) != SQLITE_INTEGER) {
            log::warning("settings: ignoring the non-integer value of '", key, "'");
            continue;
        }
        const sqlite3_int64 v = sqlite3_column_int64(st, 1);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            log::warning("settings: ignoring the out-of-range value of '", key, "'");
            continue;
        }
        values_[key] = static_cast<std::int32_t>(v);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void Settings::moveAside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    for (int n = 1;; ++n) {
        target = path_ + ".damaged-" + std::to_string(n);
        if (!fs::exists(target, ec)) break;
    }
    fs::rename(path_, target, ec);
    // The journal files belong to the damaged file; they must not be
    // replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    notice_ = "settings file " + path_ + " was damaged; moved aside to " + target + " and started empty";
    log::error(notice_);
}

bool Settings::open(const std::string& path, std::string& error) {
    close();
    path_ = path;
    notice_.clear();
    dirty_.clear();
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string why;
    if (openDatabase(why) && load(why)) return true;
    close();
    if (!std::filesystem::exists(path_, ec)) {
        error = path_ + ": cannot open the settings store: " + why;
        return false;
    }
    log::error("settings: ", path_, ": ", why);
    moveAside();
    why.clear();
    if (openDatabase(why) && load(why)) return true;
    close();
    error = path_ + ": cannot create the settings store: " + why;
    return false;
}

std::int32_t Settings::getInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
    dirty_.insert(key);
}

bool Settings::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool Settings::save() {
    if (dirty_.empty()) return true;
    if (!db_) {
        log::error("settings: no store is open; ", dirty_.size(), " change(s) not saved");
        return false;
    }
    std::string error;
    if (!exec(db_, "BEGIN IMMEDIATE", error)) {
        log::error("settings: cannot save: ", error);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                      "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                 -1, &st, nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        sqlite3_bind_text(st, 1, it->c_str(), static_cast<int>(it->size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 2, values_[*it]);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
    }
    if (!ok) error = sqlite3_errmsg(db_);
    sqlite3_finalize(st);
    if (ok && exec(db_, "COMMIT", error)) {
        dirty_.clear();
        return true;
    }
    std::string ignored;
    exec(db_, "ROLLBACK", ignored);
    log::error("settings: cannot save: ", error);
    return false;
}

namespace prefs {

std::int32_t getInt(const std::string& key, std::int32_t defaultValue) {
    Settings* s = Settings::current();
    return s ? s->getInt(key, defaultValue) : defaultValue;
}

void setInt(const std::string& key, std::int32_t value) {
    Settings* s = Settings::current();
    if (!s) {
        log::error("settings: no store; '", key, "' not set");
        return;
    }
    s->setInt(key, value);
    Trace::write("settings", Json{{"op", "set"}, {"key", key}, {"value", value}});
}

bool hasKey(const std::string& key) {
    Settings* s = Settings::current();
    return s && s->hasKey(key);
}

void save() {
    Settings* s = Settings::current();
    if (!s) return;
    s->save();
    Trace::write("settings", Json{{"op", "save"}});
}

} // namespace prefs

void SettingsSubsystem::shutdown() {
    if (settings_.hasUnsavedChanges()) {
        settings_.save();
        Trace::write("settings", Json{{"op", "save"}});
    }
}

} // namespace fl
