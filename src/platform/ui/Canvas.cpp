/*
 * Works out how many screen pixels a canvas unit covers and which rect a canvas fills.
 * Screen-space canvases derive both from the screen area left between two strips, which are shared
 * by every canvas and must be set before scale() or rect() is read. World-space canvases are
 * projected through the main camera instead. Creating or destroying a canvas tells the UI
 * subsystem to search for canvases again.
 */
#include "platform/ui/Canvas.h"

#include "platform/reflect/Registry.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSubsystem.h"

#include <algorithm>
#include <cmath>

namespace fl {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("renderMode", &Canvas::renderMode)
        .field("worldSize", &Canvas::worldSize)
        .field("metresPerUnit", &Canvas::metresPerUnit);
}

void Canvas::awake() {
    ui_ = UiSubsystem::current();
    if (ui_) ui_->canvasesChanged();
}

void Canvas::onDestroy() {
    if (ui_) ui_->canvasesChanged();
    ui_ = nullptr;
}

// At 2560 x 720 against 1280 x 720 the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about
// 1.41. Sizes below 1 are raised to 1, which keeps the division and the logarithm defined.
float Canvas::scaleFor(const Vec2& screen, const Vec2& reference, float match) {
    const float rw = std::max(1.0f, reference.x), rh = std::max(1.0f, reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Blended in log space so width and height count alike.
    const float logW = std::log2(std::max(1.0f, screen.x) / rw);
    const float logH = std::log2(std::max(1.0f, screen.y) / rh);
    return std::exp2(logW + (logH - logW) * m);
}

namespace {
float topStrip = 0, bottomStrip = 0;
} // namespace

void Canvas::setScreenStrips(float top, float bottom) {
    topStrip = std::max(0.0f, top);
    bottomStrip = std::max(0.0f, bottom);
}

float Canvas::bottomStripPixels() { return bottomStrip; }

Vec2 Canvas::screenArea() {
    const Vec2 screen = Screen::size();
    return {screen.x, std::max(1.0f, screen.y - topStrip - bottomStrip)};
}

float Canvas::scale() const { return scaleFor(screenArea(), referenceResolution, matchWidthOrHeight); }

Vec4 Canvas::rect() const {
    const float s = scale();
    const Vec2 area = screenArea();
    return {0, 0, area.x / s, area.y / s};
}

bool Canvas::worldPlacement(Vec4& rect, float& scale) const {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Vec3 p = cam->worldToScreenPoint(transform().position());
    if (p.z <= cam->nearClipPlane) return false;
    const Vec4 view = cam->pixelRect();
    // The view height in pixels over the metres it spans at depth p.z: 720 pixels, a 90 degree
    // field and depth 3.6 give 100 pixels per metre, so 0.01 metres per unit makes the scale 1.
    const float pixelsPerMetre = view.w / (2.0f * p.z * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
    scale = std::max(1e-4f, metresPerUnit * std::abs(transform().lossyScale().y) * pixelsPerMetre);
    rect = {p.x / scale - worldSize.x * 0.5f, p.y / scale - worldSize.y * 0.5f, worldSize.x, worldSize.y};
    return true;
}

bool FieldCodec<CanvasMode>::read(const Json& j, CanvasMode& v, LoadContext&, std::string& e) {
    if (j == "ScreenSpace") { v = CanvasMode::ScreenSpace; return true; }
    if (j == "WorldSpace") { v = CanvasMode::WorldSpace; return true; }
    e = "expected ScreenSpace or WorldSpace";
    return false;
}

} // namespace fl
