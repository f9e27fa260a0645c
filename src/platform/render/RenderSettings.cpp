/*
 * Turns the "render" object of a scene's settings into a RenderSettings, starting from the
 * defaults and overwriting one field per recognised key. Each value goes through FieldCodec, with
 * a load context that refuses objects and prefabs. A value that fails to read costs one warning
 * and leaves its field alone, so one bad entry never loses the others.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Log.h"
#include "platform/reflect/FieldCodec.h"

#include <algorithm>

namespace fl {
namespace {
struct NoRefs : LoadContext {
    GameObject* resolveObject(const std::string&, std::string& e) override {
        e = "references are not allowed here";
        return nullptr;
    }
    bool checkPrefab(const std::string&, std::string& e) override {
        e = "prefabs are not allowed here";
        return false;
    }
};

template <class V>
void readValue(const Json& j, const std::string& key, V& out) {
    NoRefs ctx;
    std::string e;
    // Decoded into a temporary, so a read that fails halfway cannot leave `out` partly changed.
    V value{};
    if (FieldCodec<V>::read(j, value, ctx, e)) out = value;
    else log::warning("scene settings /render/", key, ": ", e);
}
} // namespace

RenderSettings RenderSettings::fromScene(const Json& settings) {
    RenderSettings r;
    if (!settings.is_object() || !settings.contains("render")) return r;
    const Json& j = settings["render"];
    if (!j.is_object()) {
        log::warning("scene settings /render: expected an object");
        return r;
    }
    for (auto& [key, value] : j.items()) {
        if (key == "ambient") readValue(value, key, r.ambient);
        else if (key == "skyTop") readValue(value, key, r.skyTop);
        else if (key == "skyHorizon") readValue(value, key, r.skyHorizon);
        else if (key == "fog") readValue(value, key, r.fog);
        else if (key == "fogColor") readValue(value, key, r.fogColor);
        else if (key == "fogStart") readValue(value, key, r.fogStart);
        else if (key == "fogEnd") readValue(value, key, r.fogEnd);
        else if (key == "shadows") readValue(value, key, r.shadows);
        else if (key == "shadowDistance") readValue(value, key, r.shadowDistance);
        else if (key == "haze") readValue(value, key, r.haze);
        else if (key == "sunSize") readValue(value, key, r.sunSize);
        else log::warning("scene settings /render: unknown key '", key, "'");
    }
    // Clamped after the loop, whatever order the keys came in: a shadowDistance of 1000 becomes
    // 500, and 2 becomes 5.
    r.shadowDistance = std::clamp(r.shadowDistance, 5.0f, 500.0f);
    r.haze = std::clamp(r.haze, 0.0f, 1.0f);
    r.sunSize = std::clamp(r.sunSize, 0.0f, 20.0f);
    return r;
}

} // namespace fl
