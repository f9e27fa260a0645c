#pragma once
// Marks an object's box as level geometry for the navigation mesh, which is
// built when the scene loads. Walkable boxes give their top faces (and any
// face no steeper than the agents' slope) to walk on; obstacle boxes are cut
// out of the mesh with the agents' radius around them.
//
// Code may give a source a surface of its own instead of the box (the
// ground of a level): its triangles, in the object's space, walkable where
// no steeper than the agents' slope, or cut out as an obstacle.
//
// Level designer fields:
//   area    "walkable" or "obstacle" ("walkable")
//   center  [x, y, z] metres in the object's space (0, 0, 0)
//   size    [x, y, z] metres, full edge lengths in the object's space (1, 1, 1)
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fl {

enum class NavArea { Walkable, Obstacle };

struct NavSurface {
    std::vector<Vec3> vertices;        // object space, metres
    std::vector<std::uint32_t> indices; // triangles
};

class NavMeshSource : public Component {
public:
    NavArea area = NavArea::Walkable;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    std::shared_ptr<const NavSurface> surface; // set by code: used instead of the box
};

} // namespace fl
