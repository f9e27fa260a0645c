#pragma once
// Script actions for scenario tests that play the game binary headless
// (docs/cli.md), and what their dumps wrote to the trace.
#include "platform/core/Json.h"
#include "support/RunFrontline.h"

#include <string>
#include <vector>

namespace fl::test {

// A dump of one object (all its components), or of one component's
// fields (all of them when `fields` is empty).
Json dump(double at, const char* object, const char* component = nullptr, Json fields = Json::array());
Json move(double at, const char* object, Json position);
Json quit(double at);

// Writes `actions` as a script file named `scriptName` and plays it with
// `args` (the scene to run and the like).
RunResult playScript(const std::vector<Json>& actions, std::vector<std::string> args,
                     const std::string& scriptName = "script.json");

// Dumped values of one target, in order.
std::vector<Json> dumpsOf(const RunResult& r, const std::string& target);

} // namespace fl::test
