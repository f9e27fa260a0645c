#pragma once
// Marks an object's box as level geometry for the navigation mesh, which is
// built when the scene loads. Walkable boxes give their top faces (and any
// face no steeper than the agents' slope) to walk on; obstacle boxes are cut
// out of the mesh with the agents' radius around them.
//
// Level designer fields:
//   area    "walkable" or "obstacle" ("walkable")
//   center  [x, y, z] metres in the object's space (0, 0, 0)
//   size    [x, y, z] metres, full edge lengths in the object's space (1, 1, 1)
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fl {

enum class NavArea { Walkable, Obstacle };

class NavMeshSource : public Component {
public:
    NavArea area = NavArea::Walkable;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
};

} // namespace fl
