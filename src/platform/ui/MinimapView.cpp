/*
 * Reads the entries of a Minimap on every draw and paints them as square dots, keeping no copy of
 * them. Each position goes through toScreen, which maps the map's pixels onto this element's rect.
 */
#include "platform/ui/MinimapView.h"

#include "platform/camera/Minimap.h"
#include "platform/camera/MinimapMarker.h"
#include "platform/reflect/Registry.h"
#include "platform/render/DrawList2D.h"

namespace fl {

void MinimapView::describe(Describe<MinimapView>& d) {
    d.field("minimap", &MinimapView::minimap)
     .field("markerSize", &MinimapView::markerSize)
     .field("centerColor", &MinimapView::centerColor)
     .field("centerSize", &MinimapView::centerSize);
}

// Turns the point into fractions of the map and flips the vertical one. On a 200 x 200 map, (50,
// 150) gives 0.25 and 0.75, so in a 100 x 100 rect at (10, 20) it lands at (35, 45). An axis
// without size uses the middle. Points beyond the map are not clamped.
Vec2 MinimapView::toScreen(const Vec2& mapPoint, const Vec2& mapSize, const Vec4& rect) {
    const float u = mapSize.x > 0 ? mapPoint.x / mapSize.x : 0.5f;
    const float v = mapSize.y > 0 ? mapPoint.y / mapSize.y : 0.5f;
    return {rect.x + u * rect.z, rect.y + (1.0f - v) * rect.w};
}

void MinimapView::drawUi(UiDrawContext& context) {
    const Minimap* map = minimap.get();
    if (!map) map = getComponentInParent<Minimap>();
    if (!map) return;
    const Vec4& r = context.rect;
    auto dot = [&](const Vec2& at, float size, const Color& color) {
        const float s = size * context.scale;
        context.list.rect({at.x - s / 2, at.y - s / 2, s, s}, color);
    };
    for (const MinimapEntry& e : map->entries()) {
        // An entry may have no marker, and then there is no colour to draw it with.
        if (!e.marker) continue;
        dot(toScreen(e.position, map->size, r), markerSize, e.marker->color);
    }
    // Drawn last so the centre stays visible over markers at the same spot.
    if (centerSize > 0) dot({r.x + r.z / 2, r.y + r.w / 2}, centerSize, centerColor);
}

} // namespace fl
