/*
 * Copies numbers from a JSON object into the settings fields through a table that pairs each key
 * with its target and lower bound. Keys left out keep their defaults.
 */
#include "platform/nav/NavMeshSettings.h"

namespace fl {

bool NavMeshSettings::read(const Json& nav, std::string& error) {
    if (!nav.is_object()) {
        error = "settings/navigation: expected an object";
        return false;
    }
    struct Entry {
        const char* key;
        float* value;
        float least; // values at or below this are refused
    } entries[] = {{"agentRadius", &agentRadius, -1e-9f}, {"agentHeight", &agentHeight, 0.0f},
                   {"agentClimb", &agentClimb, -1e-9f},   {"agentSlope", &agentSlope, 0.0f},
                   {"cellSize", &cellSize, 0.0f},         {"cellHeight", &cellHeight, 0.0f}};
    bool ok = true;
    for (const auto& [key, value] : nav.items()) {
        Entry* found = nullptr;
        for (auto& e : entries)
            if (key == e.key) found = &e;
        if (!found) {
            // Just the first problem is reported, while ok is still true; the loop goes on so that
            // later good values still count.
            if (ok) error = "settings/navigation/" + key + ": unknown key";
            ok = false;
            continue;
        }
        // The type is tested first because get<float>() throws on a string. A bound of -1e-9 lets
        // a radius of 0 through.
        if (!value.is_number() || value.get<float>() <= found->least ||
            (key == "agentSlope" && value.get<float>() >= 90.0f)) {
            if (ok) error = "settings/navigation/" + key + ": expected a positive number" +
                            (key == "agentSlope" ? std::string(" of degrees below 90") : std::string());
            ok = false;
            continue;
        }
        *found->value = value.get<float>();
    }
    return ok;
}

} // namespace fl
