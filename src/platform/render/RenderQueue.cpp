/*
 * Turns the lights, cameras, renderers, lines and particle effects into flat lists ready for
 * drawing. Lights are gathered once per build and shared, while each camera gets its own pass,
 * filtered by layer mask and then sorted. Passes hold borrowed camera and material pointers, so
 * their contents must not be used after those objects are gone.
 */
#include "platform/render/RenderQueue.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace fl {
namespace {
// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined. Mask 5 has bits 0 and 2 set, so it accepts layers 0 and 2 and refuses layer 1.
bool inMask(int mask, int layer) { return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) >> layer & 1u); }

// Each segment becomes a flat strip of two triangles turned towards the eye, offset half the width
// to either side: width 0.2 moves the corners 0.1 from the line. Fewer than two points add
// nothing.
void addLineBand(CameraPass& pass, const std::vector<Vec3>& pts, float width, const Color& color) {
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 a = pts[i], b = pts[i + 1];
        const Vec3 dir = b - a;
        Vec3 side = glm::cross(dir, pass.eye - a);
        const float len = glm::length(side);
        // The cross product vanishes when both points coincide or the eye lies on the segment's
        // line; skipping avoids a division by nearly zero.
        if (len < 1e-6f) continue;
        side *= (width * 0.5f) / len;
        for (const Vec3& p : {a - side, a + side, b + side, a - side, b + side, b - side}) pass.lineTriangles.push_back({p, color});
    }
}
} // namespace

void RenderQueue::build(const RenderSettings& s) {
    settings = s;
    lights.clear();
    for (const Light* l : Light::allLights()) {
        if (lights.size() >= kMaxLights) break;
        LightItem li;
        li.type = l->type;
        li.position = l->transform().position();
        li.direction = l->transform().forward();
        li.color = l->color * l->intensity;
        li.range = std::max(0.01f, l->range);
        // Half the cone angle, stored as a cosine: a 60 degree spot gives cos 30, about 0.866.
        li.cosHalfAngle = std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f));
        lights.push_back(li);
    }

    const auto cameras = Camera::allCameras();
    // Passes are reused between builds, so each list must be cleared below or the last build's
    // items would stay.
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

        MeshRenderer::allRenderers().forEach([&](const MeshRenderer& r) {
            const GameObject& o = r.gameObject();
            if (!inMask(cam.cullingMask, o.layer())) return;
            const Mat4& model = r.transform().localToWorld();
            const Vec3 centre(model[3]);
            // Behind the camera or beyond the far plane (with a margin for size).
            const float along = glm::dot(centre - pass.eye, fwd);
            // Adding the three scaled axis lengths gives a generous size: an unscaled model gets
            // 3, so with a far plane at 100 it is kept from 3 behind the eye to 103 ahead.
            const float radius = glm::length(Vec3(model[0])) + glm::length(Vec3(model[1])) + glm::length(Vec3(model[2]));
            if (along < -radius || along - radius > farClip) return;
            DrawItem item{r.mesh, model, &r.material(), glm::length(centre - pass.eye)};
            if (item.material->transparent || item.material->color.w < 1.0f) pass.transparent.push_back(item);
            else pass.opaque.push_back(item);
        });
        // Blending needs what lies behind to be drawn first.
        std::sort(pass.transparent.begin(), pass.transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
        // Opaque by mesh so the GPU changes buffers rarely.
        std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                         [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });

        for (const LineRenderer* l : LineRenderer::allLines())
            if (inMask(cam.cullingMask, l->gameObject().layer())) addLineBand(pass, l->worldPoints(), l->width, l->color);

        for (const ParticleEffect* e : ParticleEffect::allEffects()) {
            if (!inMask(cam.cullingMask, e->gameObject().layer())) continue;
            for (const auto& p : e->puffs())
                pass.effects.push_back({e->shape, p.position, p.size, p.color, glm::length(p.position - pass.eye)});
        }
        std::sort(pass.effects.begin(), pass.effects.end(),
                  [](const EffectItem& a, const EffectItem& b) { return a.distance > b.distance; });
    }
}

} // namespace fl
