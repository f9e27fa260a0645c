/*
 * Keeps the list of enabled lines and turns a line's stored points into world-space ones. The list
 * holds plain pointers, added in onEnable and taken out in onDisable.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

#include <algorithm>

namespace fl {
namespace {
std::vector<LineRenderer*>& lines() {
    static std::vector<LineRenderer*> l;
    return l;
}
} // namespace

void LineRenderer::describe(Describe<LineRenderer>& d) {
    d.field("positions", &LineRenderer::positions)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop);
}

void LineRenderer::onEnable() { lines().push_back(this); }
void LineRenderer::onDisable() {
    auto& l = lines();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}
const std::vector<LineRenderer*>& LineRenderer::allLines() { return lines(); }

void LineRenderer::setPosition(int index, const Vec3& p) {
    if (index < 0) return;
    // Writing past the end grows the list: index 4 on two points makes five, with points 2 and 3
    // default-made until they are set.
    if (index >= static_cast<int>(positions.size())) positions.resize(static_cast<std::size_t>(index) + 1);
    positions[static_cast<std::size_t>(index)] = p;
}

std::vector<Vec3> LineRenderer::worldPoints() const {
    std::vector<Vec3> out = positions;
    if (!useWorldSpace)
        for (auto& p : out) p = transform().transformPoint(p);
    // Closes the loop by repeating the first point, already transformed, so three points give
    // four. Two points stay as they are, since closing them would only retrace the same segment.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

} // namespace fl
