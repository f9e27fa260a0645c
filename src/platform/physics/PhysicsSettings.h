#pragma once
// Project-wide physics settings: gravity, whether queries hit triggers, the
// 32 named layers and which layers collide. Read from config/layers.json and
// config/physics.json (docs/physics-and-navigation.md).
#include "platform/core/Json.h"
#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fl {

// One bit per layer 0..31.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
// Every layer but "ignore ray cast" (2).
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(LayerMask(1) << kIgnoreRaycastLayer);

constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < kLayerCount ? LayerMask(1) << layer : 0; }

struct PhysicsSettings {
    Vec3 gravity{0.0f, -9.81f, 0.0f}; // m/s²
    bool queriesHitTriggers = false;
    std::array<std::string, kLayerCount> layerNames{};
    // collides[a] has bit b set when layers a and b collide (symmetric).
    std::array<LayerMask, kLayerCount> collides{};

    PhysicsSettings();

    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);
    // -1 for an unknown name.
    int layerIndex(std::string_view name) const;

    // {"layers": {"2": "IgnoreRayCast", ...}, "ignoreCollisions": [["Debris", "LocalPlayer"], ...]}
    bool readLayers(const Json& doc, const std::string& file, std::string& error);
    // {"gravity": [0, -9.81, 0], "queriesHitTriggers": false}
    bool readPhysics(const Json& doc, const std::string& file, std::string& error);
    // Reads both files from `configDir` when present; false with one line in `error`.
    bool loadFromDir(const std::string& configDir, std::string& error);
};

} // namespace fl
