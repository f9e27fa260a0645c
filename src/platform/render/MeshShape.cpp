/*
 * Builds the six built-in meshes in code and maps shapes to their scene names. Each builder fills
 * a MeshData with vertices and triangle indices, flat faces going through addQuad and curved ones
 * through rings of vertices. builtinMesh makes them all on its first call and then hands out
 * references to the same data. The enum's value is the index into both the name table and the mesh
 * table, so all three must keep one order.
 */
#include "platform/render/MeshShape.h"

#include <array>
#include <cmath>

namespace fl {
namespace {
constexpr std::array<const char*, kMeshShapeCount> kNames = {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};

// Takes the corners in order around the edge and splits the quad along a-c; with base 4 the
// triangles are 4, 5, 6 and 4, 6, 7. Edge a-b gets texture v 1 and edge c-d gets v 0. The normal
// is used as given, not worked out from the corners. Each quad has its own four vertices, so
// neighbouring faces do not share normals and edges stay sharp.
void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 1}});
    m.vertices.push_back({b, n, {1, 1}});
    m.vertices.push_back({c, n, {1, 0}});
    m.vertices.push_back({d, n, {0, 0}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

MeshData cube() {
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    addQuad(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    addQuad(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    addQuad(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    addQuad(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    addQuad(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    return m;
}

// A sphere of radius r whose upper half is lifted by `stretch` and lower
// half lowered by it: stretch 0 is a sphere, otherwise a capsule.
MeshData roundBody(float r, float stretch) {
    MeshData m;
    const int rings = 16, segments = 24;
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / rings;
        const float phi = v * math::kPi;
        const float y = std::cos(phi);
        const float ring = std::sin(phi);
        // One vertex more than there are segments: the last repeats the first position but with u
        // 1 instead of 0, so the texture does not run backwards across the seam.
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / segments;
            const float th = u * 2.0f * math::kPi;
            const Vec3 n{ring * std::cos(th), y, ring * std::sin(th)};
            Vec3 p = n * r;
            // Only the position is shifted, not the normal. The strip between the last lifted ring
            // and the first lowered one becomes the capsule's wall. With r and stretch 0.5 the
            // poles land at y 1 and -1, which makes it 2 high.
            p.y += (y >= 0 ? stretch : -stretch);
            m.vertices.push_back({p, n, {u, v}});
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const auto a = static_cast<std::uint32_t>(i * (segments + 1) + j);
            // The vertex in the next ring down at the same angle. Rings are 25 vertices apart, so
            // i 1 and j 2 give a 27 and b 52, and the triangles 27, 52, 28 and 28, 52, 53.
            const auto b = a + segments + 1;
            for (std::uint32_t k : {a, b, a + 1, a + 1, b, b + 1}) m.indices.push_back(k);
        }
    return m;
}

MeshData cylinder() {
    MeshData m;
    const int segments = 24;
    const float r = 0.5f, h = 1.0f;
    for (int j = 0; j <= segments; ++j) {
        const float u = static_cast<float>(j) / segments;
        const float th = u * 2.0f * math::kPi;
        const Vec3 n{std::cos(th), 0, std::sin(th)};
        m.vertices.push_back({Vec3(n.x * r, -h, n.z * r), n, {u, 1}});
        m.vertices.push_back({Vec3(n.x * r, h, n.z * r), n, {u, 0}});
    }
    for (int j = 0; j < segments; ++j) {
        // Side vertices come in pairs, bottom then top, so segment j starts at 2j and its
        // neighbour's pair is a + 2 and a + 3.
        const auto a = static_cast<std::uint32_t>(j * 2);
        for (std::uint32_t k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) m.indices.push_back(k);
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? h : -h;
        const Vec3 n{0, cap ? 1.0f : -1.0f, 0};
        const auto centre = static_cast<std::uint32_t>(m.vertices.size());
        // The caps repeat the rim positions with vertices of their own, because their normals
        // point along Y while the side's point outwards.
        m.vertices.push_back({Vec3(0, y, 0), n, {0.5f, 0.5f}});
        for (int j = 0; j <= segments; ++j) {
            const float th = static_cast<float>(j) / segments * 2.0f * math::kPi;
            m.vertices.push_back({Vec3(std::cos(th) * r, y, std::sin(th) * r), n,
                                  {0.5f + 0.5f * std::cos(th), 0.5f + 0.5f * std::sin(th)}});
        }
        for (int j = 0; j < segments; ++j)
            for (std::uint32_t k : {centre, centre + 1 + j, centre + 2 + j}) m.indices.push_back(static_cast<std::uint32_t>(k));
    }
    return m;
}

MeshData plane() {
    MeshData m;
    addQuad(m, {-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
    return m;
}

MeshData quad() {
    MeshData m;
    addQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}
} // namespace

const MeshData& builtinMesh(MeshShape shape) {
    // Must follow the order of MeshShape. The sphere and the capsule differ only in stretch.
    static const std::array<MeshData, kMeshShapeCount> meshes = {cube(), roundBody(0.5f, 0.0f), roundBody(0.5f, 0.5f),
                                                                 cylinder(), plane(), quad()};
    return meshes[static_cast<std::size_t>(shape)];
}

const char* meshShapeName(MeshShape s) { return kNames[static_cast<std::size_t>(s)]; }

bool FieldCodec<MeshShape>::read(const Json& j, MeshShape& v, LoadContext&, std::string& e) {
    // The spelling and case must match exactly. The position found becomes the enum value, so
    // "Plane" gives 4; on failure v keeps its old value.
    if (j.is_string())
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (j.get<std::string>() == kNames[i]) { v = static_cast<MeshShape>(i); return true; }
    e = "expected a mesh: Cube, Sphere, Capsule, Cylinder, Plane or Quad";
    return false;
}

} // namespace fl
