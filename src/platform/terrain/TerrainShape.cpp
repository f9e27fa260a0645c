/*
 * Turns a recipe into ground in two steps. makeHeights fills a square grid from noise or a
 * picture, presses the building plots flat and records the height range; makeGroundMesh then reads
 * that grid to place vertices, work out normals and weigh the four layers. heightAt interpolates
 * between grid points, and also supplies each plot's level while the grid is still being made.
 */
#include "platform/terrain/TerrainShape.h"

#define STB_PERLIN_IMPLEMENTATION
#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace fl {
namespace {

// Eases from 0 at a to 1 at b. The edges may be given in falling order to reverse it: smooth(0.22,
// 0.08, 0.15) has t = 0.5 and gives 0.5. They must differ, as their difference is the divisor.
float smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float noiseHeight(const TerrainRecipe& r, float x, float z) {
    const float f = 1.0f / std::max(r.featureSize, 1.0f);
    // The seed picks a slice of the 3D noise along its middle axis; the remainder makes seeds 1
    // and 1025 give the same hills.
    const float seedZ = static_cast<float>(r.seed % 1024) * 1.37f;
    // Rolling hills, plus low ridges at a third of the size; 0..1.
    const float hills = stb_perlin_fbm_noise3(x * f, seedZ, z * f, 2.0f, 0.5f, 4);
    return std::clamp(hills * 0.5f + 0.5f, 0.0f, 1.0f);
}

float mapHeight(const Texture& t, float u, float v) {
    // Nearest pixel, by adding a half before truncating: with 5 columns, u = 0.6 gives 2.9, so
    // column 2.
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(t.width() - 1) + 0.5f), 0, t.width() - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(t.height() - 1) + 0.5f), 0, t.height() - 1);
    const auto px = t.pixels();
    return static_cast<float>(px[static_cast<std::size_t>((y * t.width() + x) * t.channels())]) / 255.0f;
}

Vec3 pointOf(const HeightGrid& g, int i, int j) {
    const float half = static_cast<float>(g.columns - 1) * g.spacing * 0.5f;
    return {static_cast<float>(i) * g.spacing - half, g.at(i, j), static_cast<float>(j) * g.spacing - half};
}

} // namespace

HeightGrid makeHeights(const TerrainRecipe& r) {
    HeightGrid g;
    g.columns = g.rows = std::clamp(r.resolution, 2, 1025);
    g.spacing = std::max(r.size, 1.0f) / static_cast<float>(g.columns - 1);
    g.heights.resize(static_cast<std::size_t>(g.columns * g.rows));
    const float half = static_cast<float>(g.columns - 1) * g.spacing * 0.5f;
    for (int j = 0; j < g.rows; ++j)
        for (int i = 0; i < g.columns; ++i) {
            const float x = static_cast<float>(i) * g.spacing - half, z = static_cast<float>(j) * g.spacing - half;
            const float n = r.heightMap ? mapHeight(*r.heightMap, static_cast<float>(i) / static_cast<float>(g.columns - 1),
                                                    static_cast<float>(j) / static_cast<float>(g.rows - 1))
                                        : noiseHeight(r, x, z);
            // Centred on zero: with height 6, n from 0 to 1 becomes -3 to 3.
            g.heights[static_cast<std::size_t>(j * g.columns + i)] = (n - 0.5f) * r.height;
        }
    // Plots for buildings: level ground at the height of the plot's middle,
    // easing back into the hills over half a radius beyond it.
    for (const Vec3& pad : r.pads) {
        if (pad.z <= 0) continue;
        // A pad holds x, z and radius in its x, y and z. The level is read before the loop changes
        // heights, and includes what earlier pads did.
        const float level = heightAt(g, pad.x, pad.y);
        for (int j = 0; j < g.rows; ++j)
            for (int i = 0; i < g.columns; ++i) {
                const float x = static_cast<float>(i) * g.spacing - half, z = static_cast<float>(j) * g.spacing - half;
                const float d = std::hypot(x - pad.x, z - pad.y);
                // For a radius of 10, keep is 0 up to 10 m, 0.5 at 12.5 m and 1 from 15 m on.
                const float keep = smooth(pad.z, pad.z * 1.5f, d);
                float& h = g.heights[static_cast<std::size_t>(j * g.columns + i)];
                h = level + (h - level) * keep;
            }
    }
    const auto [lo, hi] = std::minmax_element(g.heights.begin(), g.heights.end());
    g.minHeight = *lo;
    // Taken after levelling; the gap of at least 0.01 gives perfectly flat ground a range above
    // zero.
    g.maxHeight = std::max(*hi, *lo + 0.01f);
    return g;
}

float heightAt(const HeightGrid& g, float x, float z) {
    const float half = static_cast<float>(g.columns - 1) * g.spacing * 0.5f;
    const float gx = std::clamp((x + half) / g.spacing, 0.0f, static_cast<float>(g.columns - 1));
    const float gz = std::clamp((z + half) / g.spacing, 0.0f, static_cast<float>(g.rows - 1));
    // The far edge belongs to the last cell: gx = 128 of 129 columns gives i = 127 and fx = 1, so
    // i + 1 stays inside the grid.
    const int i = std::min(static_cast<int>(gx), g.columns - 2), j = std::min(static_cast<int>(gz), g.rows - 2);
    const float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
    // Each cell is split along the diagonal from (i + 1, j) to (i, j + 1).
    const float h00 = g.at(i, j), h10 = g.at(i + 1, j), h01 = g.at(i, j + 1), h11 = g.at(i + 1, j + 1);
    if (fx + fz <= 1.0f) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
    return h11 + (h01 - h11) * (1.0f - fx) + (h10 - h11) * (1.0f - fz);
}

MeshData makeGroundMesh(const HeightGrid& g, const TerrainRecipe& r) {
    MeshData m;
    m.vertices.reserve(static_cast<std::size_t>(g.columns * g.rows));
    const float seedZ = static_cast<float>(r.seed % 1024) * 2.11f + 50.0f;
    for (int j = 0; j < g.rows; ++j)
        for (int i = 0; i < g.columns; ++i) {
            const Vec3 p = pointOf(g, i, j);
            const float hl = g.at(std::max(i - 1, 0), j), hr = g.at(std::min(i + 1, g.columns - 1), j);
            const float hd = g.at(i, std::max(j - 1, 0)), hu = g.at(i, std::min(j + 1, g.rows - 1));
            const Vec3 n = glm::normalize(Vec3(hl - hr, 2.0f * g.spacing, hd - hu));
            // Rock where it is steep, mud in the hollows, dirt in patches
            // and on the levelled plots, grass everywhere else.
            const float rock = smooth(0.12f, 0.3f, 1.0f - n.y);
            const float low = (p.y - g.minHeight) / std::max(g.maxHeight - g.minHeight, 0.01f);
            const float patch = stb_perlin_fbm_noise3(p.x / 18.0f, seedZ, p.z / 18.0f, 2.0f, 0.5f, 3);
            // Both factors must be above zero, so hollows get mud in patches: full below 0.08 of
            // the height range, none above 0.22.
            float mud = smooth(0.22f, 0.08f, low) * smooth(-0.2f, 0.1f, patch);
            float dirt = smooth(0.1f, 0.35f, patch);
            for (const Vec3& pad : r.pads)
                dirt = std::max(dirt, smooth(pad.z * 1.1f, pad.z * 0.6f, std::hypot(p.x - pad.x, p.z - pad.y)) * 0.8f);
            const float grass = std::max(0.0f, 1.0f - rock - mud - dirt);
            const Vec4 w = Vec4(grass, dirt * (1.0f - rock), mud * (1.0f - rock), rock);
            MeshVertex v{p, n, {p.x, p.z}};
            // Scaled so the four weights add up to 1; the small floor guards the division.
            v.color = w / std::max(w.x + w.y + w.z + w.w, 1e-4f);
            m.vertices.push_back(v);
        }
    for (int j = 0; j + 1 < g.rows; ++j)
        for (int i = 0; i + 1 < g.columns; ++i) {
            const auto a = static_cast<std::uint32_t>(j * g.columns + i);
            const auto b = a + 1;                                   // (i + 1, j)
            const auto c = a + static_cast<std::uint32_t>(g.columns); // (i, j + 1)
            const auto d = c + 1;                                   // (i + 1, j + 1)
            // Both triangles share the edge b to c, the same diagonal heightAt splits on, and this
            // winding makes them face up. Changing one without the other would part queried
            // heights from the drawn ground.
            for (std::uint32_t k : {a, c, b, b, c, d}) m.indices.push_back(k);
        }
    return m;
}

} // namespace fl
