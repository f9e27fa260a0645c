/*
 * Keeps the stored integers in a map and writes changes back to SQLite on request. open() fills
 * the map through load(); getInt() and hasKey() read only the map, and setInt() changes it and
 * notes the key in dirty_, which save() works through. The prefs functions do the same on the
 * store set by setCurrent() and add trace records for writes. The current store is a plain pointer
 * that does not own it.
 */
#include "platform/settings/Settings.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include <cstdlib>
#include <limits>

namespace fl {
namespace {
Settings* currentSettings = nullptr;
} // namespace

Settings::~Settings() {
    close();
    // Clears the pointer only when it refers to this store, so prefs calls find no store instead
    // of a destroyed one, and another current store stays in place.
    if (currentSettings == this) currentSettings = nullptr;
}

Settings* Settings::current() { return currentSettings; }
void Settings::setCurrent(Settings* settings) { currentSettings = settings; }

// A variable that is set but empty counts as unset. With neither variable the file lands in the
// working directory.
std::string Settings::defaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/frontline/settings.db";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/frontline/settings.db";
    return "frontline-settings.db";
}

void Settings::close() { db_.close(); }

// Rebuilds the map from the table. Unusable rows are skipped with a warning and stay in the file;
// only a query that cannot be prepared counts as failure.
bool Settings::load(std::string& error) {
    values_.clear();
    Database::Statement rows(db_, "SELECT key, value FROM settings");
    if (!rows) {
        error = db_.lastError();
        return false;
    }
    while (rows.row()) {
        const std::string key = rows.text(0);
        // SQLite does not enforce column types, so a text value can sit in the INTEGER column.
        if (!rows.isInteger(1)) {
            log::warning("settings: ignoring the non-integer value of '", key, "'");
            continue;
        }
        const std::int64_t v = rows.integer(1);
        // SQLite integers have 64 bits. A stored 2147483648 is one above the 32-bit maximum and is
        // ignored here, where the cast would change its value.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
            log::warning("settings: ignoring the out-of-range value of '", key, "'");
            continue;
        }
        values_[key] = static_cast<std::int32_t>(v);
    }
    return true;
}

bool Settings::open(const std::string& path, std::string& error) {
    // Changes not yet saved are dropped, so they cannot end up in the newly opened store.
    dirty_.clear();
    values_.clear();
    const std::vector<std::string> schema = {
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)"};
    if (!db_.open(path, schema, "settings store", error)) return false;
    std::string why;
    // The schema leaves an existing `settings` table as it is. If that table has other columns,
    // the database opens but the query in load() fails, and the file is replaced.
    if (load(why)) return true;
    log::error("settings store: ", path, ": ", why);
    if (!db_.replaceDamaged(schema, "settings store", error)) return false;
    return load(error);
}

std::int32_t Settings::getInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::setInt(const std::string& key, std::int32_t value) {
    // Both containers change together, so each key in dirty_ has a value in the map for save() to
    // read. Setting a key five times still writes one row.
    values_[key] = value;
    dirty_.insert(key);
}

bool Settings::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool Settings::save() {
    if (dirty_.empty()) return true;
    if (!db_.isOpen()) {
        log::error("settings: no store is open; ", dirty_.size(), " change(s) not saved");
        return false;
    }
    std::string error;
    // Returning false from the body rolls the whole batch back, so the file holds either all of
    // the changes or none.
    const bool saved = db_.transaction(error, [&] {
        Database::Statement upsert(db_, "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        if (!upsert) return false;
        for (const auto& key : dirty_) {
            if (!upsert.bind(1, key).bind(2, static_cast<std::int64_t>(values_[key])).run()) return false;
            // A statement that has run must be reset before it takes new values; otherwise the
            // next bind fails.
            upsert.reset();
        }
        return true;
    });
    if (!saved) {
        log::error("settings: cannot save: ", error);
        return false;
    }
    // Reached only after the commit. After a failure the keys stay listed, and a later save()
    // tries them again.
    dirty_.clear();
    return true;
}

namespace prefs {

// Without a current store the caller's default is returned, just as for an unknown key.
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
    // Skips both the write and its trace record when nothing is pending.
    if (settings_.hasUnsavedChanges()) {
        settings_.save();
        Trace::write("settings", Json{{"op", "save"}});
    }
}

} // namespace fl
