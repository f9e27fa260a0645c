/*
 * Converts an animator state, with its list of conditions, between scene JSON and the struct.
 * Reading fills a local state and moves it into `v` at the very end, so an error at any depth
 * leaves `v` alone and returns a message that starts with the state's name. Conditions keep the
 * order of the array. Parameter names are not looked up here, so a misspelt one still reads
 * without error.
 */
#include "platform/anim/AnimatorState.h"

namespace fl {

bool FieldCodec<AnimatorState>::read(const Json& j, AnimatorState& v, LoadContext&, std::string& e) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        e = "a state is {\"name\": ..., \"pose\": ..., \"when\": [conditions], \"blend\": seconds}";
        return false;
    }
    AnimatorState s;
    s.name = j["name"].get<std::string>();
    const std::string where = "state '" + s.name + "': ";
    for (auto& [key, value] : j.items()) {
        if (key != "name" && key != "pose" && key != "when" && key != "blend") {
            e = where + "unknown key '" + key + "'";
            return false;
        }
    }
    if (!j.contains("pose") || !j["pose"].is_string()) {
        e = where + "names its pose with \"pose\"";
        return false;
    }
    s.pose = j["pose"].get<std::string>();
    if (j.contains("blend")) {
        // Negative seconds are refused because a negative `blend` in the struct means that none
        // was given; 0 is allowed and is kept as a real setting.
        if (!j["blend"].is_number() || j["blend"].get<float>() < 0) {
            e = where + "blend is seconds, 0 or more";
            return false;
        }
        s.blend = j["blend"].get<float>();
    }
    if (j.contains("when")) {
        if (!j["when"].is_array()) {
            e = where + "when is an array of conditions";
            return false;
        }
        for (const Json& c : j["when"]) {
            AnimatorCondition cond;
            if (!c.is_object() || !c.contains("param") || !c["param"].is_string()) {
                e = where + "a condition is {\"param\": name, \"is\" | \"above\" | \"below\": value}";
                return false;
            }
            cond.param = c["param"].get<std::string>();
            // Counts the test keys. {"param": "fire"} has none and keeps the defaults, Is with 1,
            // so it asks for a set flag; {"param": "speed", "above": 0.5} has one and becomes
            // Above with 0.5.
            int tests = 0;
            for (auto& [key, value] : c.items()) {
                if (key == "param") continue;
                ++tests;
                if (key == "is") {
                    if (!value.is_boolean()) { e = where + "'is' of " + cond.param + " is true or false"; return false; }
                    cond.test = AnimatorCondition::Test::Is;
                    cond.value = value.get<bool>() ? 1.0f : 0.0f;
                } else if (key == "above" || key == "below") {
                    if (!value.is_number()) { e = where + "'" + key + "' of " + cond.param + " is a number"; return false; }
                    cond.test = key == "above" ? AnimatorCondition::Test::Above : AnimatorCondition::Test::Below;
                    cond.value = value.get<float>();
                } else {
                    e = where + "unknown condition key '" + key + "'";
                    return false;
                }
            }
            // One condition has room for a single test and value, so a second key would overwrite
            // the first. A range such as above 1 and below 3 needs two entries in "when", which
            // must both hold.
            if (tests > 1) {
                e = where + "a condition tests " + cond.param + " one way only";
                return false;
            }
            s.when.push_back(std::move(cond));
        }
    }
    v = std::move(s);
    return true;
}

Json FieldCodec<AnimatorState>::write(const AnimatorState& v, WriteContext&) {
    Json when = Json::array();
    for (const auto& c : v.when) {
        Json cj{{"param", c.param}};
        switch (c.test) {
        // Written even when it is the default, so {"param": "fire"} comes back as {"param":
        // "fire", "is": true}, which means the same.
        case AnimatorCondition::Test::Is: cj["is"] = c.value != 0.0f; break;
        case AnimatorCondition::Test::Above: cj["above"] = floatJson(c.value); break;
        case AnimatorCondition::Test::Below: cj["below"] = floatJson(c.value); break;
        }
        when.push_back(std::move(cj));
    }
    Json j{{"name", v.name}, {"pose", v.pose}, {"when", std::move(when)}};
    // The negative default is left out: read() would reject it, and a missing key restores it.
    if (v.blend >= 0) j["blend"] = floatJson(v.blend);
    return j;
}

} // namespace fl
