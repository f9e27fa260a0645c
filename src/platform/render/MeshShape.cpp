/*
 * Builds the vertices and triangles of the built-in shapes and picks how finely a round one is
 * drawn. Each shape function fills a MeshData through addQuad, addFacet or loops of its own, and
 * facingOut then evens out the winding. builtinMesh does this once, on its first call, and
 * afterwards hands out references to the same static meshes. A caller usually gets a level from
 * meshDetailFor and passes it to builtinMesh, which limits it to what the shape has.
 */
#include "platform/render/MeshShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fl {
namespace {
// Indexed by the enum's value, so the order must be that of MeshShape; both the reading and the
// writing of scene files depend on it.
constexpr std::array<const char*, kMeshShapeCount> kNames = {"Cube",  "Sphere", "Capsule", "Cylinder", "Plane",
                                                             "Quad",  "Dome",   "Cone",    "Wedge",    "Rock"};

// Corners go round the edge, a to d, and the quad is split along a-c. Indices start from the
// vertices already present, so calls can be chained on one mesh. The normal is taken as given and
// need not agree with the corner order, because facingOut settles the winding afterwards.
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
MeshData roundBody(float r, float stretch, int rings, int segments) {
    MeshData m;
    for (int i = 0; i <= rings; ++i) {
        const float v = static_cast<float>(i) / rings;
        const float phi = v * math::kPi;
        const float y = std::cos(phi);
        const float ring = std::sin(phi);
        // One vertex more than there are segments: the first and last share a place but carry u 0
        // and 1, so the texture closes without running backwards across the last segment.
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / segments;
            const float th = u * 2.0f * math::kPi;
            const Vec3 n{ring * std::cos(th), y, ring * std::sin(th)};
            Vec3 p = n * r;
            // Only positions move; normals stay those of the sphere. No ring is doubled at the
            // middle, so the band between the last lifted ring and the first lowered one stretches
            // into the capsule's long wall. With r and stretch both 0.5 the top lies at y = 1.
            p.y += (y >= 0 ? stretch : -stretch);
            m.vertices.push_back({p, n, {u, v}});
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // Each ring holds segments + 1 vertices, so with 24 segments ring 2 starts at vertex
            // 50; b is the vertex on the next ring, below a.
            const auto a = static_cast<std::uint32_t>(i * (segments + 1) + j);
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
        // Vertices go in pairs, bottom then top, so segment j starts at index 2j and its
        // neighbour's pair follows at 2j + 2.
        m.vertices.push_back({Vec3(n.x * r, -h, n.z * r), n, {u, 1}});
        m.vertices.push_back({Vec3(n.x * r, h, n.z * r), n, {u, 0}});
    }
    for (int j = 0; j < segments; ++j) {
        const auto a = static_cast<std::uint32_t>(j * 2);
        for (std::uint32_t k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) m.indices.push_back(k);
    }
    // The caps repeat the rim's positions with vertices of their own, since their normals point
    // along Y while the wall's point outwards. Each cap is a fan: its centre first, then the rim.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap ? h : -h;
        const Vec3 n{0, cap ? 1.0f : -1.0f, 0};
        const auto centre = static_cast<std::uint32_t>(m.vertices.size());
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

// A flat-shaded triangle: its own three vertices with the face's normal.
void addFacet(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec2 ua = {0, 1}, Vec2 ub = {1, 1}, Vec2 uc = {0.5f, 0}) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Corners that coincide or lie in a line give no direction to divide by. Returning before
    // anything is appended keeps NaN normals out of the mesh, and callers may pass such facets
    // freely.
    if (len < 1e-8f) return;
    n /= len;
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, ua});
    m.vertices.push_back({b, n, ub});
    m.vertices.push_back({c, n, uc});
    for (std::uint32_t i : {0u, 1u, 2u}) m.indices.push_back(base + i);
}

// A steel-helmet dome: eight segments, three bands, a flat rim at -0.5.
MeshData dome() {
    MeshData m;
    const int segments = 10, bands = 3;
    // Point on the dome at a band's edge, the rim being band 0. The three bands cut the quarter
    // circle at 0, 30, 60 and 90 degrees, which puts the edges at y = -0.5, 0, 0.37 and 0.5.
    auto at = [&](int band, int seg) {
        const float phi = static_cast<float>(band) / bands * math::kPi * 0.5f;
        const float th = static_cast<float>(seg) / segments * 2.0f * math::kPi;
        return Vec3(std::cos(th) * std::cos(phi) * 0.5f, -0.5f + std::sin(phi), std::sin(th) * std::cos(phi) * 0.5f);
    };
    for (int b = 0; b < bands; ++b)
        for (int j = 0; j < segments; ++j) {
            const Vec3 a = at(b, j), c = at(b, j + 1), d = at(b + 1, j), e = at(b + 1, j + 1);
            addFacet(m, a, d, c);
            // In the top band d and e meet at the apex, so the second triangle would have no area.
            if (b + 1 < bands) addFacet(m, c, d, e);
        }
    for (int j = 0; j < segments; ++j) addFacet(m, Vec3(0, -0.5f, 0), at(0, j), at(0, j + 1));
    return m;
}

MeshData cone() {
    MeshData m;
    const int segments = 7;
    const Vec3 apex(0, 0.5f, 0), centre(0, -0.5f, 0);
    for (int j = 0; j < segments; ++j) {
        const float t0 = static_cast<float>(j) / segments * 2.0f * math::kPi;
        const float t1 = static_cast<float>(j + 1) / segments * 2.0f * math::kPi;
        const Vec3 a(std::cos(t0) * 0.5f, -0.5f, std::sin(t0) * 0.5f), b(std::cos(t1) * 0.5f, -0.5f, std::sin(t1) * 0.5f);
        addFacet(m, a, apex, b);
        addFacet(m, a, b, centre);
    }
    return m;
}

MeshData wedge() {
    MeshData m;
    const float h = 0.5f;
    const Vec3 l0(-h, -h, -h), r0(h, -h, -h), t0(0, h, -h), l1(-h, -h, h), r1(h, -h, h), t1(0, h, h);
    addFacet(m, l0, t0, r0); // gable ends
    addFacet(m, r1, t1, l1);
    // Each slope is two facets whose texture corners agree along the shared diagonal, so the
    // picture runs unbroken over it, with v = 0 at the ridge and 1 at the eaves.
    addFacet(m, l1, t1, t0, {0, 1}, {0, 0}, {1, 0}); // roof slopes
    addFacet(m, l1, t0, l0, {0, 1}, {1, 0}, {1, 1});
    addFacet(m, r0, t0, t1, {0, 1}, {0, 0}, {1, 0});
    addFacet(m, r0, t1, r1, {0, 1}, {1, 0}, {1, 1});
    addFacet(m, l0, r0, r1);
    addFacet(m, l0, r1, l1);
    return m;
}

// An icosahedron with its vertices pushed in and out a little: a bush, a
// tree's crown, a boulder.
MeshData rock() {
    MeshData m;
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::array<Vec3, 12> v = {Vec3(-1, t, 0), Vec3(1, t, 0),  Vec3(-1, -t, 0), Vec3(1, -t, 0),
                              Vec3(0, -1, t), Vec3(0, 1, t),  Vec3(0, -1, -t), Vec3(0, 1, -t),
                              Vec3(t, 0, -1), Vec3(t, 0, 1),  Vec3(-t, 0, -1), Vec3(-t, 0, 1)};
    const float bumps[12] = {1.0f, 0.9f, 0.95f, 1.05f, 0.92f, 1.0f, 1.08f, 0.9f, 1.0f, 0.94f, 1.04f, 0.97f};
    // Every corner is first brought to distance 0.5, then scaled by its own factor, so corners lie
    // between 0.45 and 0.54 from the origin. The factors are fixed, which makes the shape the same
    // in every run.
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = glm::normalize(v[i]) * 0.5f * bumps[i];
    const int f[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                          {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                          {3, 8, 9},  {4, 9, 5},  {2, 4, 11},  {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& tri : f) addFacet(m, v[static_cast<std::size_t>(tri[0])], v[static_cast<std::size_t>(tri[2])], v[static_cast<std::size_t>(tri[1])]);
    return m;
}

MeshData quad() {
    MeshData m;
    addQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

// Turns every triangle to wind counter-clockwise seen from the side its
// normals face, the front side a closed shape is drawn from.
MeshData facingOut(MeshData m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A negative dot means the winding disagrees with the normals, and swapping two corners
        // reverses it. The plane's first triangle, (-5,-5), (5,-5), (5,5) in XZ, has the cross
        // product (0,-100,0) against normals summing to (0,3,0), so it is swapped.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    return m;
}

} // namespace

const MeshData& builtinMesh(MeshShape shape, int detail) {
    // Listed in the order of MeshShape, whose value is the index below.
    static const std::array<MeshData, kMeshShapeCount> meshes = {
        facingOut(cube()), facingOut(roundBody(0.5f, 0.0f, 16, 24)), facingOut(roundBody(0.5f, 0.5f, 16, 24)),
        facingOut(cylinder()), facingOut(plane()), facingOut(quad()), facingOut(dome()), facingOut(cone()),
        facingOut(wedge()), facingOut(rock())};
    // Rings and segments of the coarser round bodies: at the sizes they are
    // drawn at their outline is within a pixel of the full one.
    static const std::array<MeshData, 2 * (kMeshDetails - 1)> coarser = {
        facingOut(roundBody(0.5f, 0.0f, 8, 12)), facingOut(roundBody(0.5f, 0.0f, 6, 8)),
        facingOut(roundBody(0.5f, 0.5f, 8, 12)), facingOut(roundBody(0.5f, 0.5f, 6, 8))};
    // A level that is negative or too high gives the nearest one the shape has; shapes with a
    // single level end at 0 and never reach the coarser table.
    const int level = std::clamp(detail, 0, meshDetailLevels(shape) - 1);
    if (level == 0) return meshes[static_cast<std::size_t>(shape)];
    const std::size_t body = shape == MeshShape::Sphere ? 0 : 1;
    // Sphere levels 1 and 2 come first, then the capsule's: capsule level 2 is 1 * 2 + 1 = 3, the
    // 6 x 8 body.
    return coarser[body * (kMeshDetails - 1) + static_cast<std::size_t>(level - 1)];
}

bool meshIsClosed(MeshShape shape) { return shape != MeshShape::Plane && shape != MeshShape::Quad; }

int meshDetailLevels(MeshShape shape) {
    return shape == MeshShape::Sphere || shape == MeshShape::Capsule ? kMeshDetails : 1;
}

// A sphere 24 pixels in radius gets level 0, one of 10 level 1 and one of 5 level 2.
int meshDetailFor(MeshShape shape, float radiusPixels) {
    if (meshDetailLevels(shape) == 1 || radiusPixels >= kFullDetailPixels) return 0;
    return radiusPixels >= kMiddleDetailPixels ? 1 : 2;
}

// Measured from the origin, not from the middle of the vertices, so a mesh built off-centre gets a
// larger radius. An empty mesh gives 0.
float MeshData::radius() const {
    float r = 0;
    for (const MeshVertex& v : vertices) r = std::max(r, glm::length(v.position));
    return r;
}

const char* meshShapeName(MeshShape s) { return kNames[static_cast<std::size_t>(s)]; }

// Names must match exactly, capitals included. On failure v keeps its value and e lists the names,
// a text to extend along with kNames.
bool FieldCodec<MeshShape>::read(const Json& j, MeshShape& v, LoadContext&, std::string& e) {
    if (j.is_string())
        for (std::size_t i = 0; i < kNames.size(); ++i)
            if (j.get<std::string>() == kNames[i]) { v = static_cast<MeshShape>(i); return true; }
    e = "expected a mesh: Cube, Sphere, Capsule, Cylinder, Plane, Quad, Dome, Cone, Wedge or Rock";
    return false;
}

} // namespace fl
