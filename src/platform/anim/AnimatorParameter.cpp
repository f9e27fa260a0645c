/*
 * Turns one animator parameter into its scene form and back. Reading builds the parameter in a
 * local and hands it over only once name, keys, type and value have passed, so a failed read
 * leaves the caller's parameter as it was and puts the reason in `e`. Writing takes the current
 * value and spells the type through the same names that reading accepts.
 */
#include "platform/anim/AnimatorParameter.h"

namespace fl {

const char* parameterTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Bool: return "bool";
    case ParameterType::Float: return "float";
    case ParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum; the switch covers the three real types.
    return "bool";
}

bool FieldCodec<AnimatorParameter>::read(const Json& j, AnimatorParameter& v, LoadContext&, std::string& e) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        e = "a parameter is {\"name\": ..., \"type\": \"bool\" | \"float\" | \"trigger\", \"value\": ...}";
        return false;
    }
    AnimatorParameter p;
    p.name = j["name"].get<std::string>();
    for (auto& [key, value] : j.items()) {
        if (key != "name" && key != "type" && key != "value") {
            e = "parameter '" + p.name + "': unknown key '" + key + "'";
            return false;
        }
    }
    const std::string type = j.value("type", "bool");
    if (type == "bool") p.type = ParameterType::Bool;
    else if (type == "float") p.type = ParameterType::Float;
    else if (type == "trigger") p.type = ParameterType::Trigger;
    else {
        e = "parameter '" + p.name + "': type is \"bool\", \"float\" or \"trigger\"";
        return false;
    }
    if (j.contains("value")) {
        const Json& val = j["value"];
        // The type is settled first, because it decides what the value may be: a float takes 2 but
        // not true, a bool or trigger takes true but not 1.
        if (p.type == ParameterType::Float ? !val.is_number() : !val.is_boolean()) {
            e = "parameter '" + p.name + "': value must be " + (p.type == ParameterType::Float ? "a number" : "true or false");
            return false;
        }
        p.value = val.is_boolean() ? (val.get<bool>() ? 1.0f : 0.0f) : val.get<float>();
    }
    v = std::move(p);
    return true;
}

Json FieldCodec<AnimatorParameter>::write(const AnimatorParameter& v, WriteContext&) {
    // Flags go out as true or false, since read() refuses a number for them.
    Json value = v.type == ParameterType::Float ? floatJson(v.value) : Json(v.isSet());
    return Json{{"name", v.name}, {"type", parameterTypeName(v.type)}, {"value", std::move(value)}};
}

} // namespace fl
