/*
 * Tracks cameras and converts between world, screen and viewport points. Two process-wide lists
 * hold plain pointers: one follows construction and destruction, the other onEnable and onDisable,
 * and allCameras and main read the second. The pixel rectangle feeds the aspect ratio, which in
 * turn feeds the projection and point conversions. The screen and ray conversions all go through
 * viewportToWorldPoint.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace fl {
namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}
// Every camera component that exists, in the order they were made.
std::vector<Camera*>& madeCameras() {
    static std::vector<Camera*> list;
    return list;
}
// Indexed by the value of CameraClear, so the order here must match the enum; both read and write
// rely on it.
constexpr std::array<const char*, 4> kClearNames = {"Skybox", "SolidColor", "Depth", "Nothing"};
} // namespace

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("viewport", &Camera::viewport);
}

Camera::Camera() { madeCameras().push_back(this); }

Camera::~Camera() { std::erase(madeCameras(), this); }

std::vector<Camera*> Camera::everyCamera(const World& world) {
    std::vector<Camera*> out;
    for (Camera* c : madeCameras())
        if (&c->gameObject().world() == &world && c->gameObject().inWorld()) out.push_back(c);
    return out;
}

void Camera::onEnable() { enabledCameras().push_back(this); }

void Camera::onDisable() {
    auto& l = enabledCameras();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = enabledCameras();
    // Sorting a copy leaves the shared list in enabling order, and the stable sort keeps that
    // order for cameras of equal depth.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    auto all = allCameras();
    for (Camera* c : all)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return all.empty() ? nullptr : all.front();
}

Vec4 Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A viewport of (0.5, 0, 0.5, 1) on a 1920 by 1080 screen gives (960, 0, 960, 1080). The one
    // pixel minimum keeps aspect from dividing by zero when the viewport or screen has no size.
    return {viewport.x * w, viewport.y * h, std::max(1.0f, viewport.z * w), std::max(1.0f, viewport.w * h)};
}

float Camera::aspect() const {
    const Vec4 r = pixelRect();
    return r.z / r.w;
}

Mat4 Camera::viewMatrix() const {
    // Camera space: +X right, +Y up, +Z forward (scale is ignored).
    const Mat4 world = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
    // Near is kept above zero and far beyond near, because the perspective matrix divides by both
    // the near-far gap and values derived from the field of view. A near plane of 0 becomes 0.001.
    const float n = std::max(1e-3f, nearClipPlane);
    const float f = std::max(n + 1e-3f, farClipPlane);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), n, f);
}

Vec3 Camera::forward() const { return transform().forward(); }
Vec3 Camera::right() const { return transform().right(); }
Vec3 Camera::up() const { return transform().up(); }

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    // The inverse rotation takes the offset into camera space, where z is the distance ahead. With
    // a 90 degree field of view t is 1, so a point at (0, 5, 10) has ny 0.5 and lands at y 810 of
    // a full 1080 pixel viewport.
    const Vec3 c = glm::inverse(transform().rotation()) * (world - transform().position());
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec4 r = pixelRect();
    // A point level with the camera has no finite projection, so it maps to the viewport centre
    // with z 0. Points behind pass through with a negative z, which callers can test.
    if (std::abs(c.z) < 1e-6f) return {r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0};
    const float nx = c.x / (c.z * t * aspect());
    const float ny = c.y / (c.z * t);
    return {r.x + (nx + 1) * 0.5f * r.z, r.y + (ny + 1) * 0.5f * r.w, c.z};
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Vec4 r = pixelRect();
    return viewportToWorldPoint({(screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z});
}

Vec3 Camera::viewportToWorldPoint(const Vec3& v) const {
    const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Maps 0..1 to -1..1, then scales by the half extent of the view at depth v.z, undoing
    // worldToScreenPoint.
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    const Vec3 local{nx * v.z * t * aspect(), ny * v.z * t, v.z};
    return transform().position() + transform().rotation() * local;
}

ScreenRay Camera::screenPointToRay(const Vec2& screen) const {
    // The ray starts on the near plane and not at the camera itself. The second point is one metre
    // deeper, but off centre the two lie further apart, hence the normalize.
    const Vec3 nearPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    const Vec3 farPoint = screenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

bool FieldCodec<CameraClear>::read(const Json& j, CameraClear& v, LoadContext&, std::string& e) {
    // Names match exactly, including case. Anything else, numbers included, sets the error and
    // leaves v unchanged.
    if (j.is_string())
        for (std::size_t i = 0; i < kClearNames.size(); ++i)
            if (j.get<std::string>() == kClearNames[i]) { v = static_cast<CameraClear>(i); return true; }
    e = "expected Skybox, SolidColor, Depth or Nothing";
    return false;
}

Json FieldCodec<CameraClear>::write(const CameraClear& v, WriteContext&) { return kClearNames[static_cast<std::size_t>(v)]; }

} // namespace fl
