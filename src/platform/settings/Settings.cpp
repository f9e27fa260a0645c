/*
 * Serves settings from memory and writes them to the database in batches. open() fills values_
 * from the file, reads are answered from that map, and setInt() changes it and notes the key in
 * dirty_; save() then writes the noted keys in one transaction and clears the set once it has
 * committed. When the database was moved aside, salvage() feeds its readable rows through the same
 * setInt() and save(). The prefs functions pass calls on to the store last given to setCurrent()
 * and add trace records.
 */
#include "platform/settings/Settings.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <cstdlib>
#include <limits>

namespace fl {
namespace {
// Not owned. Null until a host sets it and again once that store is destroyed; the prefs functions
// check for this.
Settings* currentSettings = nullptr;
} // namespace

// Closing does not save, so changes still pending here are lost. The comparison keeps the end of
// some other store from clearing the current one.
Settings::~Settings() {
    close();
    if (currentSettings == this) currentSettings = nullptr;
}

Settings* Settings::current() { return currentSettings; }
void Settings::setCurrent(Settings* settings) { currentSettings = settings; }

// A variable that is set but empty counts as unset. With neither variable the name is relative, so
// the file lands in the working directory.
std::string Settings::defaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/frontline/settings.db";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/frontline/settings.db";
    return "frontline-settings.db";
}

// values_ and dirty_ stay: getInt() still answers after closing, while save() with pending changes
// reports a failure.
void Settings::close() { db_.close(); }

namespace {

// Runs at each open. IF NOT EXISTS leaves an existing table alone whatever its columns, which is
// why settingsTableFits() looks at them afterwards.
const std::vector<std::string> kSchema = {
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"};

// The table must have a text key that is its primary key, and a value: a
// save relies on the key to replace a row instead of adding a second one.
bool settingsTableFits(Database& db, std::string& why) {
    Database::Statement columns(db, "SELECT name, pk FROM pragma_table_info('settings')");
    if (!columns) {
        why = db.lastError();
        return false;
    }
    bool keyIsPrimary = false, hasValue = false;
    // pk is 0 for ordinary columns and otherwise the position in the key, so the expected table
    // gives key 1, value 0 and a count of 1. A key over two columns counts 2 and is turned down,
    // since ON CONFLICT(key) in save() needs key to be unique alone.
    int primaryColumns = 0;
    while (columns.row()) {
        const std::string name = columns.text(0);
        if (columns.integer(1) > 0) ++primaryColumns;
        if (name == "key" && columns.integer(1) > 0) keyIsPrimary = true;
        if (name == "value") hasValue = true;
    }
    if (keyIsPrimary && primaryColumns == 1 && hasValue) return true;
    why = "its settings table has another shape (it needs a primary text key and a value)";
    return false;
}

// Reads key/value rows into `out`, skipping values the store cannot hold.
// False when reading stopped on an error (rows read until then are kept).
bool readRows(Database& db, std::map<std::string, std::int32_t>& out, std::string& error) {
    Database::Statement rows(db, "SELECT key, value FROM settings");
    if (!rows) {
        error = db.lastError();
        return false;
    }
    while (rows.row()) {
        const std::string key = rows.text(0);
        // SQLite can store text or a real even in a column declared INTEGER, so the type is
        // checked row by row.
        if (!rows.isInteger(1)) {
            log::warning("settings: ignoring the non-integer value of '", key, "'");
            continue;
        }
        const std::int64_t v = rows.integer(1);
        // Skipped rather than cut to 32 bits: 2147483648, one above the maximum, would otherwise
        // turn into a negative number.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            log::warning("settings: ignoring the out-of-range value of '", key, "'");
            continue;
        }
        out[key] = static_cast<std::int32_t>(v);
    }
    if (rows.failed()) {
        error = db.lastError();
        return false;
    }
    return true;
}

} // namespace

bool Settings::load(std::string& error) {
    values_.clear();
    return readRows(db_, values_, error);
}

// Needs the new store open, since save() writes into it. Failure does not make open() fail: rows
// that could not be saved stay in memory as pending changes.
void Settings::salvage(const std::string& damagedFile) {
    Database old;
    std::string why;
    std::map<std::string, std::int32_t> rows;
    if (!old.openReadOnly(damagedFile, why)) return;
    // The result is ignored because the rows read before an error are still in `rows` and worth
    // keeping.
    readRows(old, rows, why);
    if (rows.empty()) return;
    for (const auto& [key, value] : rows) setInt(key, value);
    if (save()) log::warning("settings: kept ", rows.size(), " value(s) still readable in ", damagedFile);
}

bool Settings::open(const std::string& path, std::string& error) {
    dirty_.clear();
    values_.clear();
    failedSaves_ = 0;
    // Has to come before db_.open(), whose ownership check and mark depend on this list.
    db_.setOwnTables({"settings"});
    if (!db_.open(path, kSchema, "settings store", error, settingsTableFits)) return false;
    std::string why;
    if (!load(why)) {
        // The file passed the checks in db_.open() but its rows could not be read. Unless SQLite
        // calls that damage, the file stays where it is and open() fails.
        if (!db_.lastFailureIsDamage()) {
            error = path + ": cannot read the settings store: " + why;
            db_.close();
            return false;
        }
        log::error("settings store: ", path, ": ", why);
        if (!db_.replaceDamaged(kSchema, "settings store", error)) return false;
        if (!load(error)) return false;
    }
    // Covers a file moved by db_.open() as well as one moved by replaceDamaged() above.
    if (!db_.movedTo().empty()) salvage(db_.movedTo());
    return true;
}

std::int32_t Settings::getInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

// The key is marked even when the value is unchanged. Setting a key to 1, 2 and then 3 before a
// save leaves one entry in dirty_ and writes just the 3.
void Settings::setInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
    dirty_.insert(key);
}

bool Settings::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool Settings::save() {
    // Nothing pending counts as success, even when no store is open.
    if (dirty_.empty()) return true;
    if (!db_.isOpen()) {
        reportSaveFailure("no store is open");
        return false;
    }
    std::string error;
    // Returning false from the body rolls back every key. dirty_ is untouched until the commit has
    // succeeded, so the next save() tries the same keys again.
    const bool saved = db_.transaction(error, [&] {
        Database::Statement upsert(db_, "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        if (!upsert) return false;
        for (const auto& key : dirty_) {
            if (!upsert.bind(1, key).bind(2, static_cast<std::int64_t>(values_[key])).run()) return false;
            upsert.reset();
        }
        return true;
    });
    if (!saved) {
        reportSaveFailure(error);
        return false;
    }
    dirty_.clear();
    return true;
}

void Settings::reportSaveFailure(const std::string& why) {
    ++failedSaves_;
    // Told once a run: a game that saves every few seconds must not bury
    // the player in the same line.
    log::errorOnce("settings: saves that failed", "settings: cannot save to ", path(), ": ", why, "; ",
                   dirty_.size(), " change(s) are kept in memory only");
}

namespace prefs {

std::int32_t getInt(const std::string& key, std::int32_t defaultValue) {
    Settings* s = Settings::current();
    return s ? s->getInt(key, defaultValue) : defaultValue;
}

// Without a store the value is dropped and no trace is written. The trace record marks the change
// in memory, not a save.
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

// The trace records only saves that reached the file; a failed one is told
// by the store itself.
void save() {
    Settings* s = Settings::current();
    if (s && s->save()) Trace::write("settings", Json{{"op", "save"}});
}

} // namespace prefs

// Checks for changes first because save() also returns true with nothing to do, which would leave
// a "save" record for no write.
void SettingsSubsystem::shutdown() {
    if (settings_.hasUnsavedChanges() && settings_.save()) Trace::write("settings", Json{{"op", "save"}});
}

} // namespace fl
