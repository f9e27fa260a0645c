/*
 * Keeps one program-wide list of the enabled lights, in the order they were enabled, and turns
 * light types into scene names and back. onEnable adds the light's own pointer and onDisable takes
 * it out, so the list owns nothing.
 */
#include "platform/render/Light.h"

#include "platform/reflect/Registry.h"

#include <algorithm>
#include <array>

namespace fl {
namespace {
std::vector<Light*>& lights() {
    static std::vector<Light*> l;
    return l;
}
// Indexed by the enum's value in both read and write, so the order must match LightType: Spot is
// 1, and kNames[1] is "Spot".
constexpr std::array<const char*, 3> kNames = {"Directional", "Spot", "Point"};
} // namespace

void Light::describe(Describe<Light>& d) {
    d.field("lightType", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
}

void Light::onEnable() { lights().push_back(this); }
void Light::onDisable() {
    auto& l = lights();
    // Closes the gap without reordering the rest.
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<Light*>& Light::allLights() { return lights(); }

bool FieldCodec<LightType>::read(const Json& j, LightType& v, LoadContext&, std::string& e) {
    if (j.is_string())
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (j.get<std::string>() == kNames[i]) { v = static_cast<LightType>(i); return true; }
    e = "expected Directional, Spot or Point";
    return false;
}
Json FieldCodec<LightType>::write(const LightType& v, WriteContext&) { return kNames[static_cast<std::size_t>(v)]; }

} // namespace fl
