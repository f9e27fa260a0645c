/*
 * Describes a shared height grid to the physics world as a heightfield, or as a thin flat box
 * while there is none.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fl {

// An invalid grid is dropped with a warning, leaving none. Heights from 2 to 10 put the centre at
// y = 6.
void TerrainCollider::setGrid(std::shared_ptr<const HeightGrid> grid) {
    if (grid && !grid->valid()) {
        log::warning(gameObject().name(), ": a terrain collider needs at least 2 x 2 heights, one per grid point");
        grid.reset();
    }
    grid_ = std::move(grid);
    // The physics shape is centred between the lowest and highest point.
    setCenter(grid_ ? Vec3(0, (grid_->minHeight + grid_->maxHeight) * 0.5f, 0) : Vec3(0));
    // Two different grids can share a centre, so the new shape is announced separately.
    shapeChanged();
}

ColliderShape TerrainCollider::shape() const {
    ColliderShape s;
    if (!grid_) {
        s.kind = ColliderShape::Kind::Box;
        s.size = Vec3(1, 0.01f, 1);
        return s;
    }
    s.kind = ColliderShape::Kind::Heightfield;
    s.grid = grid_;
    return s;
}

} // namespace fl
