/*
 * Turns a hash of named values into tween options and back. Parsing fills a local copy key by key
 * and hands it over at the end, so a bad value leaves the caller's options untouched. Unknown keys
 * are gathered rather than refused, and toJson writes the lower-case key names that parse matches.
 */
#include "platform/tween/TweenOptions.h"

#include <algorithm>
#include <cctype>

namespace fl {

bool TweenOptions::parse(const Json& hash, TweenOptions& out, std::string& error, std::string& warning) {
    if (!hash.is_object()) {
        error = "tween options are an object of named values";
        return false;
    }
    TweenOptions o;
    std::string unknown;
    for (const auto& item : hash.items()) {
        // Named, not a structured binding: the lambda below captures them.
        const std::string& rawKey = item.key();
        const Json& value = item.value();
        // Matching uses the lower-case copy while messages quote the key as written. Keys
        // differing just in case, such as X and x, set the same field, and the later one read
        // wins.
        std::string key = rawKey;
        // tolower needs a value in unsigned char range; a plain char may be negative for non-ASCII
        // bytes.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        auto number = [&](float& target) {
            if (!value.is_number()) {
                error = "tween option '" + rawKey + "' expects a number";
                return false;
            }
            target = value.get<float>();
            return true;
        };
        if (key == "x" || key == "y" || key == "z") {
            float v = 0;
            if (!number(v)) return false;
            (key == "x" ? o.x : key == "y" ? o.y : o.z) = v;
        } else if (key == "time" || key == "delay") {
            float v = 0;
            if (!number(v)) return false;
            if (v < 0) {
                error = "tween option '" + rawKey + "' cannot be negative";
                return false;
            }
            (key == "time" ? o.time : o.delay) = v;
        } else if (key == "islocal") {
            if (!value.is_boolean()) {
                error = "tween option '" + rawKey + "' expects true or false";
                return false;
            }
            o.isLocal = value.get<bool>();
        } else if (key == "easetype") {
            if (!value.is_string() || !easeTypeFromName(value.get<std::string>(), o.easeType)) {
                error = "tween option '" + rawKey + "': unknown easing curve " + value.dump();
                return false;
            }
        } else {
            unknown += (unknown.empty() ? "" : ", ") + ("'" + rawKey + "'");
        }
    }
    // Written just when some key was unknown, so a caller that tests warning must pass it in
    // empty.
    if (!unknown.empty()) warning = "unknown tween option " + unknown + " ignored";
    out = o;
    return true;
}

Json TweenOptions::toJson() const {
    Json j = Json::object();
    // Axes without a value are left out, so they stay unset rather than becoming a target of zero.
    if (x) j["x"] = floatJson(*x);
    if (y) j["y"] = floatJson(*y);
    if (z) j["z"] = floatJson(*z);
    j["time"] = floatJson(time);
    j["delay"] = floatJson(delay);
    j["islocal"] = isLocal;
    j["easetype"] = easeTypeName(easeType);
    return j;
}

} // namespace fl
