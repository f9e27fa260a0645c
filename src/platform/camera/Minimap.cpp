/*
 * Rebuilds the entry list from the live markers in every lateUpdate, turning each marker's world
 * position into map pixels through toMap. Entries hold plain marker pointers, which don't keep a
 * marker alive.
 */
#include "platform/camera/Minimap.h"

#include "platform/camera/MinimapMarker.h"

#include <algorithm>
#include <cmath>

namespace fl {

void Minimap::describe(Describe<Minimap>& d) {
    d.field("center", &Minimap::center)
        .field("worldRadius", &Minimap::worldRadius)
        .field("size", &Minimap::size)
        .field("rotateWithCenter", &Minimap::rotateWithCenter)
        .field("clampToEdge", &Minimap::clampToEdge);
}

Vec2 Minimap::toMap(const Vec3& world) const {
    Vec3 origin{0, 0, 0};
    float heading = 0.0f;
    if (const Transform* c = center.get()) {
        origin = c->position();
        const Vec3 f = c->forward();
        heading = std::atan2(f.x, f.z); // radians clockwise from +Z
    }
    Vec2 offset{world.x - origin.x, world.z - origin.z};
    if (rotateWithCenter) {
        // Turn the world so the centre's heading points up the map.
        const float c = std::cos(heading), s = std::sin(heading);
        // Facing +X gives a heading of 90 degrees, so a point 10 units along +X goes from (10, 0)
        // to (0, 10), straight up the map.
        offset = {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    }
    // The floor keeps a zero or negative radius out of the division.
    const float radius = std::max(worldRadius, 1e-3f);
    return size * 0.5f + offset / radius * (size * 0.5f);
}

void Minimap::refresh() {
    entries_.clear();
    MinimapMarker::live().forEach([this](MinimapMarker& m) {
        if (!m.visible) return;
        MinimapEntry e{&m, toMap(m.transform().position()), true};
        if (e.position.x < 0 || e.position.y < 0 || e.position.x > size.x || e.position.y > size.y) {
            e.inside = false;
            if (!clampToEdge) return;
            // Along the line from the middle, onto the border.
            const Vec2 mid = size * 0.5f;
            const Vec2 d = e.position - mid;
            const float sx = d.x != 0 ? mid.x / std::abs(d.x) : 1e9f;
            const float sy = d.y != 0 ? mid.y / std::abs(d.y) : 1e9f;
            // On a 200 by 200 map, (300, 150) has d = (200, 50), sx = 0.5 and sy = 2. The smaller
            // factor puts it at (200, 125), on the right border.
            e.position = mid + d * std::min({sx, sy, 1.0f});
        }
        entries_.push_back(e);
    });
}

void Minimap::lateUpdate() { refresh(); }

} // namespace fl
