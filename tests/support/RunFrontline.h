#pragma once
// Runs the frontline binary as a child process, for scenario tests: the
// exit status, what it printed on stderr, and its trace records.
#include "platform/core/Json.h"

#include <string>
#include <vector>

namespace fl::test {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<Json> trace;

    // Records of one kind, in order.
    std::vector<Json> records(const std::string& kind) const;
    // Messages of `error` records.
    std::vector<std::string> errors() const;
};

// `args` are passed as they are (no shell); --headless, --trace and a fresh
// --settings file are added unless the arguments name their own.
RunResult runFrontline(std::vector<std::string> args);

} // namespace fl::test
