#pragma once
// The built-in meshes, in object units: cube 1 x 1 x 1, sphere 1 across,
// capsule and cylinder 2 high and 1 across (along +Y), plane 10 x 10 in XZ
// facing +Y, quad 1 x 1 in XY facing -Z (towards a camera looking +Z).
// The low-poly shapes the props and figures are built from, all 1 x 1 x 1
// about the origin: a dome (a helmet: flat bottom at y -0.5), a cone
// (a fir tree: apex up), a wedge (a roof: ridge along Z at the top) and a
// faceted ball (foliage). They are flat-shaded: one normal per face.
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"

#include <cstdint>
#include <vector>

namespace fl {

enum class MeshShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Dome, Cone, Wedge, Rock };
constexpr int kMeshShapeCount = 10;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    // Tints the material (white leaves it as it is); on splatted ground the
    // four channels weigh its four layers instead.
    Color color{1, 1, 1, 1};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // triangles
    // Distance of the farthest vertex from the origin, object units.
    float radius() const;
};

// Built once per shape and level of detail and shared. Level 0 is the
// full shape; the sphere and the capsule (16 rings of 24 segments) also
// come with 8 x 12 and 6 x 8 for when they are drawn small. Other shapes
// have level 0 only (a higher level gives it).
constexpr int kMeshDetails = 3;
const MeshData& builtinMesh(MeshShape shape, int detail = 0);
// Whether a shape encloses its inside (all but the plane and the quad):
// seen from outside, only its front faces, wound counter-clockwise, show.
bool meshIsClosed(MeshShape shape);
int meshDetailLevels(MeshShape shape);
// Radii on screen (pixels) down to which a level is drawn; below the
// last, the coarsest.
constexpr float kFullDetailPixels = 24.0f;
constexpr float kMiddleDetailPixels = 6.0f;
// The level a shape whose radius covers `radiusPixels` is drawn at.
int meshDetailFor(MeshShape shape, float radiusPixels);
const char* meshShapeName(MeshShape shape);

template <>
struct FieldCodec<MeshShape> {
    static bool read(const Json& j, MeshShape& v, LoadContext&, std::string& e);
    static Json write(const MeshShape& v, WriteContext&) { return meshShapeName(v); }
};

} // namespace fl
