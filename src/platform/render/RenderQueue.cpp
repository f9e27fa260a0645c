#include "platform/render/RenderQueue.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace fl {
namespace {
// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. Mask 5 has bits 0 and 2 set, so it accepts layers 0 and 2 and refuses layer 1.
bool inMask(int mask, int layer) { return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u); }

void addLineBand(CameraPass& pass, const std::vector<Vec3>& pts, float width, const Color& color) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 a = pts[i], b = pts[i + 1];
        const Vec3 dir = b - a;
        Vec3 side = glm::cross(dir, pass.eye - a);
        const float len = glm::length(side);
        if (len < 1e-6f) continue;
        side *= (width * 0.5f) / len;
        for (const Vec3& p : {a - side, a + side, b + side, a - side, b + side, b - side}) pass.lineTriangles.push_back({p, color});
    }
}

float boundingRadius(const MeshRenderer& r, const Mat4& model) {
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float meshRadius = r.customMesh ? r.customMesh->radius() : 1.0f;
    // Built-in shapes fit in a unit sphere except the plane (10 m across).
    return scale * (r.customMesh ? meshRadius : (r.mesh == MeshShape::Plane ? 7.1f : 1.0f));
}

// A built-in round body's radius in metres (its largest scale times half
// its width): what decides how many segments its outline needs.
float roundRadius(const Mat4& model) {
    return 0.5f * std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

// An order that puts items which batch together next to each other: by
// mesh, then by the look of the material.
bool drawOrder(const DrawItem& a, const DrawItem& b) {
    if (a.custom != b.custom) return a.custom < b.custom;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.detail != b.detail) return a.detail < b.detail;
    const Material& ma = *a.material;
    const Material& mb = *b.material;
    if (ma.texture != mb.texture) return ma.texture < mb.texture;
    if (ma.unlit != mb.unlit) return ma.unlit < mb.unlit;
    if (ma.tile != mb.tile) return ma.tile < mb.tile;
    if (ma.specular != mb.specular) return ma.specular < mb.specular;
    if (ma.alphaCutoff != mb.alphaCutoff) return ma.alphaCutoff < mb.alphaCutoff;
    return ma.layers < mb.layers;
}
} // namespace

bool DrawItem::batchesWith(const DrawItem& o) const {
    return custom == o.custom && (custom || (mesh == o.mesh && detail == o.detail)) && material->drawsLike(*o.material);
}

std::size_t DrawItem::triangles() const {
    return (custom ? custom->data().indices.size() : builtinMesh(mesh, detail).indices.size()) / 3;
}

void makeBatches(const std::vector<DrawItem>& items, std::vector<DrawBatch>& out) {
    out.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!out.empty() && items[out.back().first].batchesWith(items[i])) ++out.back().count;
        else out.push_back({i, 1});
    }
}

void RenderQueue::build(const RenderSettings& s) {
    settings = s;
    pickLights();

    const auto cameras = Camera::allCameras();
    passes.resize(cameras.size());
    for (std::size_t ci = 0; ci < cameras.size(); ++ci) {
        const Camera& cam = *cameras[ci];
        CameraPass& pass = passes[ci];
        pass.camera = &cam;
        pass.view = cam.viewMatrix();
        pass.projection = cam.projectionMatrix();
        pass.eye = cam.transform().position();
        pass.pixelRect = cam.pixelRect();
        pass.clear = cam.clearFlags;
        pass.background = cam.backgroundColor;
        pass.opaque.clear();
        pass.transparent.clear();
        pass.lineTriangles.clear();
        pass.effects.clear();
        const Vec3 fwd = cam.forward();
        const float farClip = cam.farClipPlane;
        // Pixels one metre covers one metre from the eye: a narrow view (a
        // scope) sees things larger and draws them finer.
        const float pixelsAtOneMetre =
            pass.pixelRect.w * 0.5f / std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);

        MeshRenderer::allRenderers().forEach([&](const MeshRenderer& r) {
            const GameObject& o = r.gameObject();
            if (!inMask(cam.cullingMask, o.layer())) return;
            const Mat4& model = r.transform().localToWorld();
            const Vec3 centre(model[3]);
            // Behind the camera or beyond the far plane (with a margin for size).
            const float along = glm::dot(centre - pass.eye, fwd);
            const float radius = boundingRadius(r, model);
            if (along < -radius || along - radius > farClip) return;
            DrawItem item{r.mesh, r.customMesh.get(), model, &r.material(), glm::length(centre - pass.eye)};
            if (!item.custom && meshDetailLevels(item.mesh) > 1) {
                const float rw = roundRadius(model);
                const float px = item.distance > rw ? rw * pixelsAtOneMetre / item.distance : kFullDetailPixels;
                item.detail = static_cast<std::uint8_t>(meshDetailFor(item.mesh, px));
            }
            if (item.material->transparent || item.material->color.w < 1.0f) pass.transparent.push_back(item);
            else pass.opaque.push_back(item);
        });
        std::sort(pass.transparent.begin(), pass.transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        std::stable_sort(pass.opaque.begin(), pass.opaque.end(), drawOrder);
        makeBatches(pass.opaque, pass.opaqueBatches);
        makeBatches(pass.transparent, pass.transparentBatches);

        for (const LineRenderer* l : LineRenderer::allLines())
            if (inMask(cam.cullingMask, l->gameObject().layer())) addLineBand(pass, l->worldPoints(), l->width, l->color);

        for (const ParticleEffect* e : ParticleEffect::allEffects()) {
            if (!inMask(cam.cullingMask, e->gameObject().layer())) continue;
            for (const auto& p : e->puffs())
                pass.effects.push_back({e->shape, p.position, p.size, p.color, glm::length(p.position - pass.eye), e->additive});
        }
        std::sort(pass.effects.begin(), pass.effects.end(),
                  [](const EffectItem& a, const EffectItem& b) { return a.distance > b.distance; });
        pass.effectBatches.clear();
        for (std::size_t i = 0; i < pass.effects.size(); ++i) {
            if (!pass.effectBatches.empty()) {
                const EffectItem& head = pass.effects[pass.effectBatches.back().first];
                if (head.shape == pass.effects[i].shape && head.additive == pass.effects[i].additive) {
                    ++pass.effectBatches.back().count;
                    continue;
                }
            }
            pass.effectBatches.push_back({i, 1});
        }
    }

    shadow.enabled = false;
    shadow.casters.clear();
    shadow.batches.clear();
    const Camera* main = Camera::main();
    if (settings.shadows && sunIndex >= 0 && main) buildShadow(*main);
}

void RenderQueue::pickLights() {
    lights.clear();
    sunIndex = -1;
    // Only kMaxLights reach the shader. The sun always does: it lights every
    // surface and casts the shadows. The other slots go to the lights whose
    // reach comes nearest the main camera, so that the lamps of a truck beside
    // the player light the road, not whichever lamps were switched on first.
    const Light* sun = nullptr;
    std::vector<std::pair<float, const Light*>> others;
    const Camera* main = Camera::main();
    for (const Light* l : Light::allLights()) {
        if (!sun && l->type == LightType::Directional) {
            sun = l;
            continue;
        }
        float away = 0; // metres from the camera to the edge of the light's reach
        if (main && l->type != LightType::Directional)
            away = std::max(0.0f, glm::distance(l->transform().position(), main->transform().position()) - l->range);
        others.emplace_back(away, l);
    }
    std::stable_sort(others.begin(), others.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto add = [this](const Light& l) {
        LightItem li;
        li.type = l.type;
        li.position = l.transform().position();
        li.direction = l.transform().forward();
        li.color = l.color * l.intensity;
        li.range = std::max(0.01f, l.range);
        li.cosHalfAngle = std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f));
        lights.push_back(li);
    };
    if (sun) {
        sunIndex = 0;
        add(*sun);
    }
    for (const auto& [away, l] : others) {
        if (lights.size() >= kMaxLights) break;
        add(*l);
    }
}

void RenderQueue::buildShadow(const Camera& cam) {
    const LightItem& sun = lights[static_cast<std::size_t>(sunIndex)];
    const float reach = std::min(settings.shadowDistance, cam.farClipPlane);
    // The smallest sphere around the view out to `reach`: its centre lies on
    // the view axis, where the near and far corners are equally far.
    const float tanY = std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float tanX = tanY * std::max(cam.aspect(), 0.01f);
    const float k2 = tanX * tanX + tanY * tanY;
    const float centreAlong = std::min(reach, reach * 0.5f * (1.0f + k2));
    const float radius = std::sqrt((reach - centreAlong) * (reach - centreAlong) + reach * reach * k2);
    const Vec3 eye = cam.transform().position();
    Vec3 centre = eye + cam.forward() * centreAlong;

    const Vec3 dir = glm::normalize(sun.direction);
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // The sun's turn alone, about the world's origin: the box is placed in
    // it by whole texels, so as the view turns the map's texels keep their
    // places on the ground.
    const Mat4 turn = glm::lookAt(Vec3(0), dir, up);
    shadow.texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
    const Vec3 c(turn * Vec4(centre, 1.0f));
    const float x = std::floor(c.x / shadow.texel) * shadow.texel;
    const float y = std::floor(c.y / shadow.texel) * shadow.texel;
    // Casters up to this far towards the sun still throw their shadow in.
    const float behind = radius + 60.0f;
    const Mat4 proj = glm::ortho(x - radius, x + radius, y - radius, y + radius, -(c.z + behind), -(c.z - radius));
    shadow.viewProj = proj * turn;
    shadow.enabled = true;

    MeshRenderer::allRenderers().forEach([&](const MeshRenderer& r) {
        if (!r.castShadows) return;
        const Material& m = r.material();
        if (m.unlit || m.transparent || m.color.w < 1.0f) return;
        if (!inMask(cam.cullingMask, r.gameObject().layer())) return;
        const Mat4& model = r.transform().localToWorld();
        const Vec3 p(model[3]);
        const Vec3 toP = p - centre;
        // Outside the box across the sun's direction: its shadow misses.
        const Vec3 across = toP - dir * glm::dot(toP, dir);
        const float bounds = boundingRadius(r, model);
        if (glm::length(across) > radius + bounds) return;
        if (2.0f * bounds < kSmallestCasterTexels * shadow.texel) return;
        DrawItem item{r.mesh, r.customMesh.get(), model, &m, 0};
        // The map sees a round body as so many texels across, at any distance.
        if (!item.custom && meshDetailLevels(item.mesh) > 1)
            item.detail = static_cast<std::uint8_t>(meshDetailFor(item.mesh, roundRadius(model) / shadow.texel));
        shadow.casters.push_back(item);
    });
    std::stable_sort(shadow.casters.begin(), shadow.casters.end(), drawOrder);
    makeBatches(shadow.casters, shadow.batches);
}

std::size_t RenderQueue::triangles() const {
    std::size_t n = 0;
    if (shadow.enabled)
        for (const DrawItem& d : shadow.casters) n += d.triangles();
    const std::size_t ball = builtinMesh(MeshShape::Sphere).indices.size() / 3;
    for (const CameraPass& p : passes) {
        n += p.clear == CameraClear::Skybox ? 1 : 0;
        for (const DrawItem& d : p.opaque) n += d.triangles();
        for (const DrawItem& d : p.transparent) n += d.triangles();
        for (const EffectItem& e : p.effects) n += e.shape == EffectShape::Quad ? 2 : ball;
        n += p.lineTriangles.size() / 3;
    }
    return n;
}

int RenderQueue::drawCalls() const {
    int calls = shadow.enabled ? static_cast<int>(shadow.batches.size()) : 0;
    for (const CameraPass& p : passes) {
        calls += p.clear == CameraClear::Skybox ? 1 : 0;
        calls += static_cast<int>(p.opaqueBatches.size() + p.transparentBatches.size() + p.effectBatches.size());
        calls += p.lineTriangles.empty() ? 0 : 1;
    }
    return calls;
}

} // namespace fl
