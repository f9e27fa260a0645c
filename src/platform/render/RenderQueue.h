#pragma once
// What one frame draws, gathered on the CPU from the enabled cameras,
// lights, mesh renderers, lines and effects: per camera, opaque meshes,
// see-through meshes far to near, line bands and effect puffs. A windowed
// run builds it every frame and hands it to the GPU; headless runs build it
// only when asked (tests, the render benchmark).
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShape.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"

#include <vector>

namespace fl {

struct DrawItem {
    MeshShape mesh = MeshShape::Cube;
    Mat4 model{1.0f};
    const Material* material = nullptr;
    float distance = 0; // from the camera, metres
};

struct LineVertex {
    Vec3 position;
    Color color;
};

struct EffectItem {
    EffectShape shape = EffectShape::Quad;
    Vec3 position{0, 0, 0};
    float size = 1;
    Color color{1, 1, 1, 1};
    float distance = 0;
};

struct CameraPass {
    const Camera* camera = nullptr;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0, 0, 0};
    Vec4 pixelRect{0, 0, 1, 1};
    CameraClear clear = CameraClear::Skybox;
    Color background{0, 0, 0, 1};
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent; // far to near
    std::vector<LineVertex> lineTriangles;
    std::vector<EffectItem> effects;   // far to near
};

struct LightItem {
    LightType type = LightType::Directional;
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Color color{1, 1, 1, 1}; // times intensity
    float range = 10;
    float cosHalfAngle = 0.9f;
};

class RenderQueue {
public:
    static constexpr std::size_t kMaxLights = 4;

    void build(const RenderSettings& settings);

    std::vector<CameraPass> passes;
    std::vector<LightItem> lights;
    RenderSettings settings;
};

} // namespace fl
