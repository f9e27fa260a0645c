/*
 * Sets the object on the terrain beneath it once, as it wakes, keeping x and z; with no terrain
 * there it stays put.
 */
#include "platform/terrain/SnapToGround.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Registry.h"
#include "platform/terrain/Terrain.h"

namespace fl {

void SnapToGround::describe(Describe<SnapToGround>& d) { d.field("offset", &SnapToGround::offset); }

void SnapToGround::awake() {
    Vec3 p = transform().position();
    Terrain* t = Terrain::under(p);
    if (!t) return;
    p.y = t->groundHeight(p) + offset;
    transform().setPosition(p);
}

} // namespace fl
