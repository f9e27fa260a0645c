/*
 * Builds script actions as JSON, plays them through the game binary and picks results out of its
 * trace. Each builder returns one object with a time under "at" and a verb under "do"; playScript
 * wraps the list under "actions", saves it and passes the file to the child run. The readers at
 * the end all filter the records of the returned RunResult.
 */
#include "support/ScriptActions.h"

#include "support/EngineFixture.h"

namespace fl::test {

// A null component or an empty field list leaves its key out of the action altogether, instead of
// writing a null or an empty list.
Json dump(double at, const char* object, const char* component, Json fields) {
    Json a = {{"at", at}, {"do", "dump"}, {"object", object}};
    if (component) a["component"] = component;
    if (!fields.empty()) a["fields"] = fields;
    return a;
}

Json text(double at, const std::string& object) { return dump(at, object.c_str(), "Text", {"text"}); }

Json dumpStatic(double at, Json fields, const char* registry) {
    Json a = {{"at", at}, {"do", "dump"}, {"static", registry}};
    if (!fields.empty()) a["fields"] = fields;
    return a;
}

Json setStatic(double at, const char* field, Json value, const char* registry) {
    return {{"at", at}, {"do", "set"}, {"static", registry}, {"field", field}, {"value", value}};
}

Json call(double at, const char* component, const char* op, Json args) {
    return {{"at", at}, {"do", "call"}, {"component", component}, {"op", op}, {"args", args}};
}

Json click(double at, const std::string& object) { return {{"at", at}, {"do", "click"}, {"object", object}}; }

Json key(double at, const char* name, const char* state) {
    return {{"at", at}, {"do", "key"}, {"key", name}, {"state", state}};
}

Json button(double at, const char* name, const char* state) {
    return {{"at", at}, {"do", "button"}, {"name", name}, {"state", state}};
}

Json move(double at, const char* object, Json position) {
    return {{"at", at}, {"do", "move"}, {"object", object}, {"position", position}};
}

Json quit(double at) { return {{"at", at}, {"do", "quit"}}; }

RunResult playScript(const std::vector<Json>& actions, std::vector<std::string> args, const std::string& scriptName) {
    args.push_back("--script");
    // The file lies in the test's own folder, so a second call in one test with the same
    // scriptName overwrites the first script.
    args.push_back(writeTempFile(scriptName, Json{{"actions", actions}}.dump(1)));
    return runFrontline(std::move(args));
}

RunResult playMission(int mission, const std::vector<Json>& actions, std::vector<std::string> extra) {
    // For mission 3 the arguments become --scene GamePlay --pref unlockedLevels=3, then the
    // caller's extras, then the --script pair.
    extra.insert(extra.begin(), {"--scene", "GamePlay", "--pref", "unlockedLevels=" + std::to_string(mission)});
    return playScript(actions, std::move(extra));
}

std::vector<Json> where(const RunResult& r, const std::string& kind, const std::string& key, const Json& value) {
    std::vector<Json> out;
    // The contains test must come first: rec is const, so indexing cannot add a missing key.
    for (const auto& rec : r.records(kind))
        if (rec.contains(key) && rec[key] == value) out.push_back(rec);
    return out;
}

std::vector<Json> dumpRecordsOf(const RunResult& r, const std::string& target) {
    return where(r, "dump", "target", target);
}

std::vector<Json> dumpsOf(const RunResult& r, const std::string& target) {
    std::vector<Json> out;
    for (const auto& rec : dumpRecordsOf(r, target)) out.push_back(rec["values"]);
    return out;
}

// The index counts this target's dumps from zero, so 1 means the second; at() throws when there
// are too few.
bool activeAt(const RunResult& r, const std::string& target, std::size_t i) {
    return dumpsOf(r, target).at(i)["active"].get<bool>();
}

} // namespace fl::test
