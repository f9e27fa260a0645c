#include "support/ScriptActions.h"

#include "support/EngineFixture.h"

namespace fl::test {

Json dump(double at, const char* object, const char* component, Json fields) {
    Json a = {{"at", at}, {"do", "dump"}, {"object", object}};
    if (component) a["component"] = component;
    if (!fields.empty()) a["fields"] = fields;
    return a;
}

Json move(double at, const char* object, Json position) {
    return {{"at", at}, {"do", "move"}, {"object", object}, {"position", position}};
}

Json quit(double at) { return {{"at", at}, {"do", "quit"}}; }

RunResult playScript(const std::vector<Json>& actions, std::vector<std::string> args, const std::string& scriptName) {
    args.push_back("--script");
    args.push_back(writeTempFile(scriptName, Json{{"actions", actions}}.dump(1)));
    return runFrontline(std::move(args));
}

std::vector<Json> dumpsOf(const RunResult& r, const std::string& target) {
    std::vector<Json> out;
    for (const auto& rec : r.records("dump"))
        if (rec["target"] == target) out.push_back(rec["values"]);
    return out;
}

} // namespace fl::test
