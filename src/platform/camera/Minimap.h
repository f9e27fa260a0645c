#pragma once
// The minimap: a top-down map of the ground around a centre (the player),
// with a place in map space for every visible marker. It lives on the
// minimap canvas object; switching that object off hides the map. Drawing
// the map and its icons is the user interface's part (it reads entries()).
//
// Map space is in map pixels: (0, 0) the bottom-left corner, `size` the
// top-right; world +X is right and world +Z is up, or, with
// rotateWithCenter, the centre's facing is up.
//
// Level designers set:
//   center            the transform at the middle of the map (the player); none: the world origin
//   worldRadius       world units from the middle to the map's edge, default 50
//   size              map size in pixels [w, h], default [200, 200]
//   rotateWithCenter  turn the map with the centre's heading, default false
//   clampToEdge       markers beyond the edge sit on it (flagged outside), default true;
//                     false leaves them off the map
//
// Runs after the behaviours' update (lateUpdate).
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"

#include <vector>

namespace fl {

class MinimapMarker;

struct MinimapEntry {
    MinimapMarker* marker = nullptr;
    Vec2 position{0, 0}; // map pixels
    bool inside = true;  // false: beyond the edge, shown on it
};

class Minimap final : public Behaviour {
public:
    static void describe(Describe<Minimap>& d);

    Ref<Transform> center;
    float worldRadius = 50.0f;
    Vec2 size{200, 200};
    bool rotateWithCenter = false;
    bool clampToEdge = true;

    // Where a world point falls on the map (not clamped).
    Vec2 toMap(const Vec3& world) const;
    // The markers to draw this frame, refreshed in lateUpdate.
    const std::vector<MinimapEntry>& entries() const { return entries_; }
    void refresh();

    void lateUpdate() override;

private:
    std::vector<MinimapEntry> entries_;
};

} // namespace fl
