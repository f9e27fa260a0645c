#pragma once
// The ground of a level as the physics world sees it: a height field over
// the grid its terrain was made from, so bullets, bodies and feet meet the
// ground where it is drawn. Set up by code (the terrain), not in files;
// without a grid it is a thin slab at the object's height.
#include "platform/physics/Collider.h"
#include "platform/physics/HeightGrid.h"

#include <memory>

namespace fl {

class TerrainCollider : public Collider {
public:
    const std::shared_ptr<const HeightGrid>& grid() const { return grid_; }
    // Takes the heights (a grid that is not valid is refused, logged).
    void setGrid(std::shared_ptr<const HeightGrid> grid);
    ColliderShape shape() const override;

private:
    std::shared_ptr<const HeightGrid> grid_;
};

} // namespace fl
