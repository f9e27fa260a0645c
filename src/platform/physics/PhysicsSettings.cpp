/*
 * Holds the layer names, the layer collision matrix and the world settings, and fills them from
 * two optional JSON files. loadFromDir reads layers.json and then physics.json; each is parsed by
 * SceneReader and handed to its read function, which checks an entry before using it. The first
 * problem found there ends the load with one message naming file, place and reason. Values are
 * written as they are read, so after a failure the earlier entries remain in effect.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/scene/SceneReader.h"

#include <filesystem>

namespace fl {

// Starts with every pair of layers colliding; files and calls then take pairs out.
PhysicsSettings::PhysicsSettings() {
    layerNames[0] = "Default";
    layerNames[kIgnoreRaycastLayer] = "IgnoreRayCast";
    collides.fill(kAllLayers);
}

bool PhysicsSettings::layersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (collides[static_cast<std::size_t>(a)] & layerBit(b)) != 0;
}

// Updates both rows so the matrix stays symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3 of
// row 5 change together. Numbers outside 0..31 are ignored.
void PhysicsSettings::setLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto& ra = collides[static_cast<std::size_t>(a)];
    auto& rb = collides[static_cast<std::size_t>(b)];
    if (collide) {
        ra |= layerBit(b);
        rb |= layerBit(a);
    } else {
        ra &= ~layerBit(b);
        rb &= ~layerBit(a);
    }
}

int PhysicsSettings::layerIndex(std::string_view name) const {
    // Layers without a name hold an empty string, so an empty query would otherwise match the
    // first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

bool PhysicsSettings::readLayers(const Json& doc, const std::string& file, std::string& error) {
    auto bad = [&](const std::string& where, const std::string& why) {
        error = file + ": " + where + ": " + why;
        return false;
    };
    if (!doc.is_object()) return bad("/", "expected an object");
    for (const auto& [key, value] : doc.items())
        if (key != "layers" && key != "ignoreCollisions") return bad("/" + key, "unknown key");
    if (doc.contains("layers")) {
        const Json& layers = doc["layers"];
        if (!layers.is_object()) return bad("/layers", "expected an object of layer number to name");
        for (const auto& [key, value] : layers.items()) {
            int index = -1;
            try {
                std::size_t used = 0;
                index = std::stoi(key, &used);
                // stoi stops at the first non-digit, so "3x" yields 3 with one character used out
                // of two and is turned down here; non-numbers and huge values throw and end as -1
                // too.
                if (used != key.size()) index = -1;
            } catch (const std::exception&) {
                index = -1;
            }
            if (index < 0 || index >= kLayerCount) return bad("/layers/" + key, "a layer number is 0..31");
            if (!value.is_string() || value.get<std::string>().empty())
                return bad("/layers/" + key, "expected a non-empty name");
            const int other = layerIndex(value.get<std::string>());
            // Giving a layer the name it already has is allowed; the same name on two layers is
            // not, because layerIndex could find only the first.
            if (other >= 0 && other != index) return bad("/layers/" + key, "name already used by layer " + std::to_string(other));
            layerNames[static_cast<std::size_t>(index)] = value.get<std::string>();
        }
    }
    // Handled after the names, whatever the order in the file, so that pairs can use names this
    // same document defines.
    if (doc.contains("ignoreCollisions")) {
        const Json& pairs = doc["ignoreCollisions"];
        if (!pairs.is_array()) return bad("/ignoreCollisions", "expected an array of [layer, layer] pairs");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::string where = "/ignoreCollisions/" + std::to_string(i);
            const Json& p = pairs[i];
            if (!p.is_array() || p.size() != 2) return bad(where, "expected [layer, layer]");
            int ab[2] = {-1, -1};
            for (int k = 0; k < 2; ++k) {
                const Json& l = p[static_cast<std::size_t>(k)];
                if (l.is_string()) ab[k] = layerIndex(l.get<std::string>());
                else if (l.is_number_integer()) ab[k] = l.get<int>();
                // Catches unknown names, numbers out of range and values of another type alike,
                // since all leave ab[k] outside 0..31.
                if (ab[k] < 0 || ab[k] >= kLayerCount) return bad(where, "unknown layer " + l.dump());
            }
            setLayersCollide(ab[0], ab[1], false);
        }
    }
    return true;
}

bool PhysicsSettings::readPhysics(const Json& doc, const std::string& file, std::string& error) {
    auto bad = [&](const std::string& where, const std::string& why) {
        error = file + ": " + where + ": " + why;
        return false;
    };
    if (!doc.is_object()) return bad("/", "expected an object");
    for (const auto& [key, value] : doc.items()) {
        if (key == "gravity") {
            if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
                !value[2].is_number())
                return bad("/gravity", "expected [x, y, z] in m/s²");
            gravity = Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        } else if (key == "queriesHitTriggers") {
            if (!value.is_boolean()) return bad("/queriesHitTriggers", "expected true or false");
            queriesHitTriggers = value.get<bool>();
        } else {
            return bad("/" + key, "unknown key");
        }
    }
    return true;
}

bool PhysicsSettings::loadFromDir(const std::string& configDir, std::string& error) {
    const std::string layersFile = configDir + "/layers.json";
    const std::string physicsFile = configDir + "/physics.json";
    Json doc;
    // A missing file is not an error: the defaults stay.
    if (std::filesystem::exists(layersFile)) {
        if (!SceneReader::readFile(layersFile, doc, error) || !readLayers(doc, layersFile, error)) return false;
    }
    if (std::filesystem::exists(physicsFile)) {
        if (!SceneReader::readFile(physicsFile, doc, error) || !readPhysics(doc, physicsFile, error)) return false;
    }
    return true;
}

} // namespace fl
