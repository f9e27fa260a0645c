#pragma once
// A light on the scene. Scene fields: lightType ("Directional" along the
// object's forward, "Spot" from its position along forward, "Point"),
// color, intensity (1), range (m, spot and point, 10), spotAngle (full cone
// in degrees, 30). The renderer uses the first four enabled lights.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"

#include <vector>

namespace fl {

template <class T> class Describe;

enum class LightType { Directional, Spot, Point };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

    static void describe(Describe<Light>& d);
    void onEnable() override;
    void onDisable() override;

    static const std::vector<Light*>& allLights();
};

template <>
struct FieldCodec<LightType> {
    static bool read(const Json& j, LightType& v, LoadContext&, std::string& e);
    static Json write(const LightType& v, WriteContext&);
};

} // namespace fl
