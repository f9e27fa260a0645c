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

// Built once per shape and shared.
const MeshData& builtinMesh(MeshShape shape);
const char* meshShapeName(MeshShape shape);

template <>
struct FieldCodec<MeshShape> {
    static bool read(const Json& j, MeshShape& v, LoadContext&, std::string& e);
    static Json write(const MeshShape& v, WriteContext&) { return meshShapeName(v); }
};

} // namespace fl
