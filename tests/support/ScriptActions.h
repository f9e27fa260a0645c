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
// A dump of the Text component's text on `object`.
Json text(double at, const std::string& object);
// A dump or a write of a static registry's fields (all of them when
// `fields` is empty).
Json dumpStatic(double at, Json fields = Json::array(), const char* registry = "GameConstants");
Json setStatic(double at, const char* field, Json value, const char* registry = "GameConstants");
Json call(double at, const char* component, const char* op, Json args = Json::array());
Json click(double at, const std::string& object);
Json key(double at, const char* name, const char* state);
Json button(double at, const char* name, const char* state);
Json move(double at, const char* object, Json position);
Json quit(double at);

// Writes `actions` as a script file named `scriptName` and plays it with
// `args` (the scene to run and the like).
RunResult playScript(const std::vector<Json>& actions, std::vector<std::string> args,
                     const std::string& scriptName = "script.json");
// playScript in the gameplay scene at mission `mission`, then `extra`.
RunResult playMission(int mission, const std::vector<Json>& actions, std::vector<std::string> extra = {});

// The records of one kind that carry `key` == `value`.
std::vector<Json> where(const RunResult& r, const std::string& kind, const std::string& key, const Json& value);
// Dump records of one target, in order, and just their dumped values.
std::vector<Json> dumpRecordsOf(const RunResult& r, const std::string& target);
std::vector<Json> dumpsOf(const RunResult& r, const std::string& target);
// Whether the object `target` was active in its dump number `i`.
bool activeAt(const RunResult& r, const std::string& target, std::size_t i);

} // namespace fl::test
