#pragma once
// The built-in meshes, in object units: cube 1 x 1 x 1, sphere 1 across,
// capsule and cylinder 2 high and 1 across (along +Y), plane 10 x 10 in XZ
// facing +Y, quad 1 x 1 in XY facing -Z (towards a camera looking +Z).
#include "platform/core/Math.h"
#include "platform/reflect/FieldCodec.h"

#include <cstdint>
#include <vector>

namespace fl {

enum class MeshShape { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
constexpr int kMeshShapeCount = 6;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // triangles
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
