#pragma once
// What one frame draws, gathered on the CPU from the enabled cameras,
// lights, mesh renderers, lines and effects: per camera, opaque meshes,
// see-through meshes far to near, line bands and effect puffs, each split
// into batches that one draw call can carry (the same mesh drawn the same
// way, only placement and colour differing), and the sun's shadow view.
// A windowed run builds it every frame and hands it to the GPU; headless
// runs build it only when asked (tests, the render benchmark).
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshShape.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"

#include <vector>

namespace fl {

struct DrawItem {
    MeshShape mesh = MeshShape::Cube;
    const Mesh* custom = nullptr; // drawn instead of `mesh` when set
    Mat4 model{1.0f};
    const Material* material = nullptr;
    float distance = 0; // from the camera, metres
    std::uint8_t detail = 0; // of a built-in mesh (builtinMesh): 0 is the full shape

    // Whether one call can draw both: same mesh, material alike but for colour.
    bool batchesWith(const DrawItem& other) const;
    std::size_t triangles() const;
};

// A run of items, [first, first + count), drawn by one call.
struct DrawBatch {
    std::size_t first = 0;
    std::size_t count = 0;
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
    bool additive = false;
};

struct CameraPass {
    const Camera* camera = nullptr;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 eye{0, 0, 0};
    Vec4 pixelRect{0, 0, 1, 1};
    CameraClear clear = CameraClear::Skybox;
    Color background{0, 0, 0, 1};
    std::vector<DrawItem> opaque;       // grouped so alike items lie together
    std::vector<DrawBatch> opaqueBatches;
    std::vector<DrawItem> transparent;  // far to near
    std::vector<DrawBatch> transparentBatches;
    std::vector<LineVertex> lineTriangles;
    std::vector<EffectItem> effects;    // far to near
    std::vector<DrawBatch> effectBatches;
};

struct LightItem {
    LightType type = LightType::Directional;
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Color color{1, 1, 1, 1}; // times intensity
    float range = 10;
    float cosHalfAngle = 0.9f;
};

// The sun's view for the shadow map: an orthographic box around the part of
// the main camera's view within the shadow distance. The box keeps its size
// whichever way the camera turns and moves in whole texels of the map, so
// shadow edges stand still while the view turns.
struct ShadowView {
    bool enabled = false;
    Mat4 viewProj{1.0f};
    float texel = 0; // metres of ground one texel of the map covers
    std::vector<DrawItem> casters;
    std::vector<DrawBatch> batches;
};

class RenderQueue {
public:
    static constexpr std::size_t kMaxLights = 4;
    // Texels along each side of the sun's shadow map.
    static constexpr int kShadowMapSize = 2048;
    // A caster whose bounds are narrower than this many texels of the map
    // would throw a shadow too small to see: it is left out of the map.
    static constexpr float kSmallestCasterTexels = 2.0f;

    void build(const RenderSettings& settings);
    // Draw calls the 3D part of the frame needs: the sky, the shadow
    // casters, every batch and the line bands.
    int drawCalls() const;
    // Triangles those calls draw, the shadow map's included.
    std::size_t triangles() const;

    std::vector<CameraPass> passes;
    std::vector<LightItem> lights;
    RenderSettings settings;
    ShadowView shadow;
    // The sun: the first directional light (the sky draws its disc, only it
    // casts shadows); -1 when there is none.
    int sunIndex = -1;

private:
    // The sun first, then the lights nearest the main camera, at most kMaxLights.
    void pickLights();
    void buildShadow(const Camera& main);
};

// Splits `items` into runs that batch together, in order.
void makeBatches(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out);

} // namespace fl
