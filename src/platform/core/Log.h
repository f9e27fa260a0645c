#pragma once
// Levelled diagnostic log. Lines go to every registered sink: the console
// (stderr) by default, the trace file when one is open.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace fl {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

namespace log {

using Sink = std::function<void(LogLevel, std::string_view)>;

// Sinks are kept in registration order; the returned id removes one again.
int addSink(Sink sink);
void removeSink(int id);
// Console output below this level is suppressed (sinks still see everything).
void setConsoleLevel(LogLevel level);
void setConsoleEnabled(bool enabled);
bool consoleEnabled();

void write(LogLevel level, std::string_view message);

// Joins its arguments with operator<< into one line.
template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args> void debug(const Args&... a) { write(LogLevel::Debug, concat(a...)); }
template <class... Args> void info(const Args&... a) { write(LogLevel::Info, concat(a...)); }
template <class... Args> void warning(const Args&... a) { write(LogLevel::Warning, concat(a...)); }
template <class... Args> void error(const Args&... a) { write(LogLevel::Error, concat(a...)); }

// Lines about a fault that may come up again and again (a full queue, a
// failing disk): the first time `key` comes up in a run its line is
// written; later ones are only counted, and summariseRepeats() writes one
// line per key that came up more than once. forgetRepeats() starts a run.
void writeOnce(LogLevel level, std::string_view key, std::string_view message);
template <class... Args> void warningOnce(std::string_view key, const Args&... a) {
    writeOnce(LogLevel::Warning, key, concat(a...));
}
template <class... Args> void errorOnce(std::string_view key, const Args&... a) {
    writeOnce(LogLevel::Error, key, concat(a...));
}
void summariseRepeats();
void forgetRepeats();

} // namespace log
} // namespace fl
