/*
 * Reads and bounds-checks the settings of a navigation mesh build. One table ties each JSON key to
 * the field it fills and the range that field may take. Both the parse of a scene's settings and
 * the later check of a filled struct go through it, so they accept the same values and word a
 * range error alike.
 */
#include "platform/nav/NavMeshSettings.h"


#include <cmath>

namespace fl {
namespace {

struct Range {
    const char* key;
    float NavMeshSettings::*value;
    float least;        // the smallest value taken
    bool leastIncluded; // false: the value must be above `least`
    float most;
    const char* unit;
};

// Limits are compared as floats: a cellSize of exactly 0.05 passes because its lower end is
// included, while an agentHeight of 0 is refused because its lower end is not.
constexpr Range kRanges[] = {
    {"agentRadius", &NavMeshSettings::agentRadius, 0.0f, true, 10.0f, "metres"},
    {"agentHeight", &NavMeshSettings::agentHeight, 0.0f, false, 20.0f, "metres"},
    {"agentClimb", &NavMeshSettings::agentClimb, 0.0f, true, 20.0f, "metres"},
    {"agentSlope", &NavMeshSettings::agentSlope, 0.0f, false, 89.9f, "degrees"},
    {"cellSize", &NavMeshSettings::cellSize, 0.05f, true, 10.0f, "metres"},
    {"cellHeight", &NavMeshSettings::cellHeight, 0.01f, true, 10.0f, "metres"},
};

bool inRange(const Range& r, float v) {
    return std::isfinite(v) && (r.leastIncluded ? v >= r.least : v > r.least) && v <= r.most;
}

std::string rangeError(const Range& r) {
    return std::string("settings/navigation/") + r.key + ": expected a number of " + r.unit + " from " +
           shortFloat(r.least) + (r.leastIncluded ? "" : " (not included)") + " to " + shortFloat(r.most);
}

} // namespace

bool NavMeshSettings::read(const Json& nav, std::string& error) {
    if (!nav.is_object()) {
        error = "settings/navigation: expected an object";
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : nav.items()) {
        const Range* found = nullptr;
        for (const Range& r : kRanges)
            if (key == r.key) found = &r;
        if (!found) {
            // Only the first problem is reported, but the loop goes on, so good values after a bad
            // one still take effect.
            if (ok) error = "settings/navigation/" + key + ": unknown key";
            ok = false;
            continue;
        }
        if (!value.is_number() || !inRange(*found, value.get<float>())) {
            if (ok) error = rangeError(*found);
            ok = false;
            continue;
        }
        // Reached only by a value in range, so a refused one leaves the field as it was.
        this->*found->value = value.get<float>();
    }
    return ok;
}

bool NavMeshSettings::check(std::string& error) const {
    for (const Range& r : kRanges) {
        if (!inRange(r, this->*r.value)) {
            error = rangeError(r);
            return false;
        }
    }
    return true;
}

} // namespace fl
