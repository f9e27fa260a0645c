#pragma once
// The stored settings: 32-bit integers under case-sensitive text keys, kept
// in one SQLite file.
//
// setInt changes the in-memory view at once; save() commits every changed
// key in one durable transaction (WAL journal, full sync). A run that is
// killed loses only what was not saved. A damaged file is reported, moved
// aside as FILE.damaged-N, and replaced by a store holding the rows that
// could still be read from it. A busy or unreadable file, or a database of
// another program, is never touched: open() fails instead.
#include "platform/core/Subsystem.h"
#include "platform/settings/Database.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace fl {

class Settings {
public:
    Settings() = default;
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Opens or creates the store at `path` (its folder is created too).
    // False when no store can be had, or the file is busy or unreadable; a
    // damaged file is not a failure (it is moved aside and `notice` says so).
    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return db_.isOpen(); }
    const std::string& path() const { return db_.path(); }
    // Set when open() had to move a damaged file aside.
    const std::string& notice() const { return db_.notice(); }

    std::int32_t getInt(const std::string& key, std::int32_t defaultValue = 0) const;
    void setInt(const std::string& key, std::int32_t value);
    bool hasKey(const std::string& key) const;
    // Commits every changed key; false (with the error logged) when the
    // store could not be written, in which case the changes stay pending.
    // The first failure of a run is logged as an error; later ones are
    // counted (fl::log::errorOnce).
    bool save();
    bool hasUnsavedChanges() const { return !dirty_.empty(); }
    // Saves that failed since open(); a run that lost changes ends with
    // status 1.
    int failedSaves() const { return failedSaves_; }

    // The default file: $XDG_DATA_HOME/frontline/settings.db, or
    // ~/.local/share/frontline/settings.db.
    static std::string defaultPath();

    // The store the game reads and writes (set by the host).
    static Settings* current();
    static void setCurrent(Settings* settings);

private:
    bool load(std::string& error);
    // Copies the rows still readable in a file that was moved aside.
    void salvage(const std::string& damagedFile);
    void reportSaveFailure(const std::string& why);

    Database db_;
    int failedSaves_ = 0;
    std::map<std::string, std::int32_t> values_;
    std::set<std::string> dirty_;
};

// The game's view of the stored settings: reads and writes the current
// store, each write followed by a trace record.
namespace prefs {
std::int32_t getInt(const std::string& key, std::int32_t defaultValue = 0);
void setInt(const std::string& key, std::int32_t value);
bool hasKey(const std::string& key);
void save();
} // namespace prefs

// Saves the store when the engine shuts down normally.
class SettingsSubsystem final : public Subsystem {
public:
    explicit SettingsSubsystem(Settings& settings) : settings_(settings) {}
    const char* name() const override { return "settings"; }
    void shutdown() override;

private:
    Settings& settings_;
};

} // namespace fl
