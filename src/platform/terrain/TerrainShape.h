#pragma once
// How a terrain's ground is made, apart from any object: the heights on its
// grid (rolling noise or a height-map picture, levelled under building
// plots), the height between grid points, and the weights of its four
// ground layers (grass, dirt, mud, rock) at each point.
#include "platform/core/Math.h"
#include "platform/physics/HeightGrid.h"
#include "platform/render/MeshShape.h"
#include "platform/render/Texture.h"

#include <vector>

namespace fl {

struct TerrainRecipe {
    float size = 200.0f;      // metres along each side
    int resolution = 129;     // grid points along each side
    float height = 6.0f;      // metres from the lowest to the highest noise
    float featureSize = 50.0f; // metres across one hill
    int seed = 1;
    const Texture* heightMap = nullptr; // red channel 0..1 of `height`, instead of noise
    std::vector<Vec3> pads;   // x, z, radius (metres): ground levelled flat
};

// The heights, row by row along Z, each row along X, centred on the origin.
HeightGrid makeHeights(const TerrainRecipe& recipe);

// The height at (x, z) in the grid's space, on the same two triangles per
// cell as the drawn mesh and the physics height field; clamped at the edge.
float heightAt(const HeightGrid& grid, float x, float z);

// The drawn ground: one vertex per grid point, vertex colours weighing
// grass, dirt, mud and rock by slope, hollows and scattered patches.
MeshData makeGroundMesh(const HeightGrid& grid, const TerrainRecipe& recipe);

} // namespace fl
