#pragma once
// Ground heights on a square grid, for a terrain's collider: `columns`
// samples along X by `rows` along Z, `spacing` metres apart, centred on the
// object's origin; heights in metres, row by row (Z), each row along X.
#include <vector>

namespace fl {

struct HeightGrid {
    int columns = 0;
    int rows = 0;
    float spacing = 1.0f;
    std::vector<float> heights;
    float minHeight = 0;
    float maxHeight = 0;

    float at(int column, int row) const { return heights[static_cast<std::size_t>(row * columns + column)]; }
    bool valid() const {
        return columns >= 2 && rows >= 2 && spacing > 0 && heights.size() == static_cast<std::size_t>(columns * rows);
    }
};

} // namespace fl
