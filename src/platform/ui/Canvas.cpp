#include "platform/ui/Canvas.h"

#include "platform/reflect/Registry.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace fl {

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFor(const Vec2& screen, const Vec2& reference, float match) {
    const float rw = std::max(1.0f, reference.x), rh = std::max(1.0f, reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // Blended in log space so width and height count alike.
    const float logW = std::log2(std::max(1.0f, screen.x) / rw);
    const float logH = std::log2(std::max(1.0f, screen.y) / rh);
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::scale() const { return scaleFor(Screen::size(), referenceResolution, matchWidthOrHeight); }

Vec4 Canvas::rect() const {
    const float s = scale();
    return {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

} // namespace fl
