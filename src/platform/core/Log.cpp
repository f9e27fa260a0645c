/*
 * Sends each log line to the console, if its level passes the filter, and then to the registered
 * sinks in the order they were added. Everything works on one shared state, built on first use.
 * Repeated faults take a second path: the first line for a key goes out at once, later ones only
 * raise a count, and the summary sends the counts back through the normal write.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace fl {

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

namespace log {
namespace {

struct State {
    std::vector<std::pair<int, Sink>> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
    std::shared_ptr<spdlog::logger> console;
    // Key -> level and times it came up, in first-seen order.
    std::vector<std::tuple<std::string, LogLevel, long>> repeats;

    State() {
        console = std::make_shared<spdlog::logger>("frontline",
            std::make_shared<spdlog::sinks::stderr_color_sink_st>());
        console->set_pattern("[%l] %v");
        // Lets everything through here, so that consoleLevel, tested in write(), is the only
        // filter.
        console->set_level(spdlog::level::trace);
    }
};

State& state() {
    static State s;
    return s;
}

spdlog::level::level_enum toSpd(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

int addSink(Sink sink) {
    auto& s = state();
    s.sinks.emplace_back(s.nextId, std::move(sink));
    // Ids count up from 1 and are not reused after a removal.
    return s.nextId++;
}

void removeSink(int id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

void setConsoleLevel(LogLevel level) { state().consoleLevel = level; }
void setConsoleEnabled(bool enabled) { state().consoleEnabled = enabled; }
bool consoleEnabled() { return state().consoleEnabled; }

void write(LogLevel level, std::string_view message) {
    auto& s = state();
    // The message is passed as an argument to "{}", so braces inside it are printed as they are.
    if (s.consoleEnabled && level >= s.consoleLevel) s.console->log(toSpd(level), "{}", message);
    // Copy: a sink may add or remove sinks while it runs.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, message);
}

void writeOnce(LogLevel level, std::string_view key, std::string_view message) {
    auto& repeats = state().repeats;
    for (auto& [k, l, times] : repeats) {
        if (k != key) continue;
        ++times;
        return;
    }
    // Recorded before writing, so a sink that reports the same key again only adds to the count
    // instead of recursing.
    repeats.emplace_back(std::string(key), level, 1);
    write(level, message);
}

void summariseRepeats() {
    // Takes the list and leaves it empty, so sinks may call writeOnce() during the loop. The count
    // includes the first line: a key seen three times gives "key: 3 times in this run".
    const auto repeats = std::exchange(state().repeats, {});
    for (const auto& [key, level, times] : repeats)
        if (times > 1) write(level, concat(key, ": ", times, " times in this run"));
}

void forgetRepeats() { state().repeats.clear(); }

} // namespace log
} // namespace fl
