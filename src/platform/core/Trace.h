#pragma once
// The run's trace: one JSON object a line, each with `frame`, `time` (game
// seconds), `realtime` (seconds) and `kind`, then the fields of that kind.
// Kinds in use: scene, log, analytics, ads, settings, url, audio, dump, quit,
// error. Records are only written when a trace file is open.
#include "platform/core/Json.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fl {

class Trace {
public:
    Trace() = default;
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool open(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return file_ != nullptr; }

    // Writes `kind` with `fields` (an object) stamped with the current clock.
    void record(std::string_view kind, Json fields = Json::object());

    // Tests may watch records without a file.
    void setObserver(std::function<void(const Json&)> observer) { observer_ = std::move(observer); }

    // The current engine's trace.
    static void write(std::string_view kind, Json fields = Json::object());

private:
    std::FILE* file_ = nullptr;
    std::function<void(const Json&)> observer_;
};

} // namespace fl
