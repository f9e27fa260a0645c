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

} // namespace log
} // namespace fl
