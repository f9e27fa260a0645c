/*
 * Turns a level's boxes and surfaces into a Detour navigation mesh and answers nearest-point and
 * path queries on it. build() gathers the geometry into one triangle soup, checks its size and
 * looks for a stored mesh under a hash of soup and settings. Failing that, it runs the Recast
 * stages, packs the result as Detour data and offers the data to the cache. Both routes end in
 * adopt(), which makes the mesh and query objects that samplePosition() and findPath() use. Until
 * a build succeeds those two return false.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/DetourMesh.h"
#include "platform/nav/NavMeshCache.h"

#include "platform/core/Log.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace fl {
namespace nav_detail {

// A polygon passes the filter only if it carries kWalkFlag, so one whose flags are 0 is invisible
// to the queries.
MeshImpl::MeshImpl() {
    filter.setIncludeFlags(kWalkFlag);
    filter.setExcludeFlags(0);
}

MeshImpl::~MeshImpl() { clear(); }

void MeshImpl::clear() {
    // The query goes first because it points into the mesh. Both free functions accept null, and
    // resetting the pointers lets clear() run again at no harm and makes empty() true.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    polygons = 0;
}

namespace {

// Owners of Recast's intermediate results.
struct Heightfield {
    rcHeightfield* p = rcAllocHeightfield();
    ~Heightfield() { rcFreeHeightField(p); }
};
struct Compact {
    rcCompactHeightfield* p = rcAllocCompactHeightfield();
    ~Compact() { rcFreeCompactHeightfield(p); }
};
struct Contours {
    rcContourSet* p = rcAllocContourSet();
    ~Contours() { rcFreeContourSet(p); }
};
struct PolyMesh {
    rcPolyMesh* p = rcAllocPolyMesh();
    ~PolyMesh() { rcFreePolyMesh(p); }
};
struct Detail {
    rcPolyMeshDetail* p = rcAllocPolyMeshDetail();
    ~Detail() { rcFreePolyMeshDetail(p); }
};

// The 12 triangles of each box, wound so their normals face outwards
// (Recast reads a counter-clockwise top face as facing up).
void boxTriangles(const NavMeshBox& box, std::vector<float>& verts, std::vector<int>& tris) {
    // Indices count from the start of the shared vertex list: after one box of 8 corners, the next
    // box's corner 0 is index 8.
    const int base = static_cast<int>(verts.size() / 3);
    const Vec3 h = box.size * 0.5f;
    Vec3 corners[8];
    // The bits of i choose the side on each axis: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5
    // (binary 101) is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = box.center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corners[i] = Vec3(box.localToWorld * Vec4(local, 1.0f));
        verts.insert(verts.end(), {corners[i].x, corners[i].y, corners[i].z});
    }
    Vec3 mid(0);
    for (const Vec3& c : corners) mid += c / 8.0f;
    static constexpr std::array<std::array<int, 3>, 12> faces = {{
        {0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, // -z, +z
        {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7}, // -y, +y
        {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}, // -x, +x
    }};
    for (const auto& f : faces) {
        const Vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]];
        // Recast's normal is (b - a) × (c - a); flip a triangle facing inwards.
        const Vec3 n = glm::cross(b - a, c - a);
        // The table already faces outwards for a plain box, but a localToWorld that mirrors
        // reverses the winding. The test therefore works on world positions: the normal must point
        // away from the box's middle, otherwise the last two indices are swapped. A box with no
        // thickness gives 0 and keeps the table's order.
        const bool outward = glm::dot(n, (a + b + c) / 3.0f - mid) >= 0;
        tris.insert(tris.end(), {base + f[0], base + (outward ? f[1] : f[2]), base + (outward ? f[2] : f[1])});
    }
}

// A surface's triangles in world space, each wound to face up (Recast's
// normal is (b - a) x (c - a)).
void surfaceTriangles(const NavMeshBox& box, std::vector<float>& verts, std::vector<int>& tris) {
    const int base = static_cast<int>(verts.size() / 3);
    std::vector<Vec3> world;
    world.reserve(box.surface->vertices.size());
    for (const Vec3& v : box.surface->vertices) {
        world.push_back(Vec3(box.localToWorld * Vec4(v, 1.0f)));
        verts.insert(verts.end(), {world.back().x, world.back().y, world.back().z});
    }
    const auto& idx = box.surface->indices;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        // A triangle naming a vertex that does not exist is dropped, and the rest of the surface
        // is kept. The loop condition likewise ignores one or two indices left over at the end.
        if (idx[i] >= world.size() || idx[i + 1] >= world.size() || idx[i + 2] >= world.size()) continue;
        const int a = static_cast<int>(idx[i]), b = static_cast<int>(idx[i + 1]), c = static_cast<int>(idx[i + 2]);
        const Vec3 n = glm::cross(world[static_cast<std::size_t>(b)] - world[static_cast<std::size_t>(a)],
                                  world[static_cast<std::size_t>(c)] - world[static_cast<std::size_t>(a)]);
        // Swapping b and c negates the normal, so the source's winding does not matter. This also
        // means the underside of a closed surface is turned to face up.
        if (n.y >= 0) tris.insert(tris.end(), {base + a, base + b, base + c});
        else tris.insert(tris.end(), {base + a, base + c, base + b});
    }
}

// The level as Recast reads it: every box's triangles in world space, with
// the area of each triangle.
struct Soup {
    // Three floats per vertex, three indices per triangle and one area per triangle; areas must
    // stay in step with tris.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

Soup soupOf(std::span<const NavMeshBox> boxes, float agentSlope) {
    Soup soup;
    for (const auto& box : boxes) {
        // Triangles before this one belong to earlier boxes. The resize adds null areas for the
        // new ones only, and marking starts here, so each box's area kind touches its own
        // triangles. Obstacles stay in the soup with a null area: they still fill voxels and so
        // block the ground they stand on.
        const std::size_t first = soup.tris.size() / 3;
        if (box.surface) surfaceTriangles(box, soup.verts, soup.tris);
        else boxTriangles(box, soup.verts, soup.tris);
        soup.areas.resize(soup.tris.size() / 3, RC_NULL_AREA);
        if (box.area == NavArea::Walkable) {
            // Marks only the faces no steeper than the agents' slope.
            rcContext none(false);
            rcMarkWalkableTriangles(&none, agentSlope, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                                    soup.tris.data() + first * 3, static_cast<int>(soup.tris.size() / 3 - first),
                                    soup.areas.data() + first);
        }
    }
    return soup;
}

// 64-bit FNV-1a: quick, and plenty against accidental equality of two levels.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    // Hashes the raw bytes, so 0.0 and -0.0 give different keys although they compare equal. That
    // costs a rebuild, not a wrong mesh.
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T> void all(const std::vector<T>& v) {
        // The length goes in first so that moving elements from the end of one array to the start
        // of the next changes the hash input.
        const std::uint64_t n = v.size();
        bytes(&n, sizeof n);
        bytes(v.data(), v.size() * sizeof(T));
    }
};

// How far a level may reach and how many voxels its grid may hold: the
// game's levels are a few hundred metres on cells of tens of centimetres
// (under a million cells); a grid beyond these takes minutes and gigabytes
// to build, and past them Recast's own counters overflow.
constexpr double kFarthest = 10000.0;      // metres from the origin on any axis
constexpr double kMostCellsASide = 4096.0; // across x or z
constexpr double kMostCells = 4.0 * 1024 * 1024;
constexpr double kMostCellsHigh = 8000.0; // below the height a voxel column can count

bool checkSoup(const Soup& soup, const NavMeshSettings& s, std::string& error) {
    // There is no first vertex to start the bounds from. build() turns an empty level down later,
    // as having no walkable geometry.
    if (soup.verts.empty()) return true;
    double lo[3] = {soup.verts[0], soup.verts[1], soup.verts[2]};
    double hi[3] = {lo[0], lo[1], lo[2]};
    for (std::size_t i = 0; i < soup.verts.size(); ++i) {
        const double v = soup.verts[i];
        const int axis = static_cast<int>(i % 3);
        // The finite test is needed on its own because a NaN compares false with any limit.
        if (!std::isfinite(v) || std::fabs(v) > kFarthest) {
            error = "the level geometry reaches " + std::string(1, "xyz"[axis]) + " = " +
                    (std::isfinite(v) ? shortFloat(static_cast<float>(v)) : std::string("infinity")) +
                    " m; the navigation mesh is built within " + shortFloat(static_cast<float>(kFarthest)) +
                    " m of the origin";
            return false;
        }
        lo[axis] = std::min(lo[axis], v);
        hi[axis] = std::max(hi[axis], v);
    }
    // Counted in doubles, so an oversized level gives a large number to compare and not an
    // overflowed integer.
    const double wide = std::ceil((hi[0] - lo[0]) / s.cellSize), deep = std::ceil((hi[2] - lo[2]) / s.cellSize);
    const double high = std::ceil((hi[1] - lo[1]) / s.cellHeight);
    // The total matters as well as each side. With 0.25 m cells, 500 x 500 m is 2000 x 2000 =
    // 4,000,000 cells and passes, while 600 x 600 m is 2400 x 2400 = 5,760,000 and fails, though
    // both sides are under 4096.
    if (wide > kMostCellsASide || deep > kMostCellsASide || wide * deep > kMostCells || high > kMostCellsHigh) {
        error = "the level geometry (" + shortFloat(static_cast<float>(hi[0] - lo[0])) + " x " +
                shortFloat(static_cast<float>(hi[1] - lo[1])) + " x " + shortFloat(static_cast<float>(hi[2] - lo[2])) +
                " m) is too large for cells of " + shortFloat(s.cellSize) + " x " + shortFloat(s.cellHeight) +
                " m: at most " + shortFloat(static_cast<float>(kMostCellsASide)) + " cells a side, " +
                shortFloat(static_cast<float>(kMostCells)) + " in all and " +
                shortFloat(static_cast<float>(kMostCellsHigh)) + " high";
        return false;
    }
    return true;
}

std::uint64_t keyOfSoup(const Soup& soup, const NavMeshSettings& s) {
    Fnv f;
    // The build's own parameters below are fixed in code: a change to them
    // must change this number so meshes built the old way are not read.
    const std::uint32_t buildVersion = 1;
    f.bytes(&buildVersion, sizeof buildVersion);
    // A setting that comes to affect the build has to join this list, or meshes made with
    // different values of it would share a key.
    for (float v : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight})
        f.bytes(&v, sizeof v);
    f.all(soup.verts);
    f.all(soup.tris);
    f.all(soup.areas);
    return f.h;
}

} // namespace
} // namespace nav_detail

using namespace nav_detail;

NavMesh::NavMesh() : impl_(std::make_unique<MeshImpl>()) {}
NavMesh::~NavMesh() = default;

void NavMesh::clear() { impl_->clear(); }
bool NavMesh::empty() const { return impl_->mesh == nullptr; }
int NavMesh::polygonCount() const { return impl_->polygons; }

// Applies the size limits of build() without building. A level with nothing walkable passes here
// and fails there.
bool NavMesh::check(std::span<const NavMeshBox> boxes, const NavMeshSettings& settings, std::string& error) {
    if (!settings.check(error)) return false;
    return checkSoup(soupOf(boxes, settings.agentSlope), settings, error);
}

// Gives the key build() looks up for the same boxes and settings, without checking either.
std::uint64_t NavMesh::keyOf(std::span<const NavMeshBox> boxes, const NavMeshSettings& settings) {
    return keyOfSoup(soupOf(boxes, settings.agentSlope), settings);
}

// Takes ownership of data, which must come from Detour's allocator because DT_TILE_FREE_DATA makes
// the mesh release it with dtFree. impl_ must be clear on entry, as its pointers are overwritten.
// After a failure data is gone and impl_ is empty again.
bool NavMesh::adopt(unsigned char* data, int dataSize, std::string& error) {
    impl_->mesh = dtAllocNavMesh();
    if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        // The mesh has not taken the data when its allocation or init fails, so it is freed here.
        // In the query failure below the mesh owns it, and clear() frees both.
        dtFree(data);
        clear();
        error = "navigation mesh build failed at the Detour mesh";
        return false;
    }
    impl_->query = dtAllocNavMeshQuery();
    // 4096 is the most search nodes one query may use.
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, 4096))) {
        clear();
        error = "navigation mesh build failed at the Detour query";
        return false;
    }
    const dtNavMesh& mesh = *impl_->mesh;
    // The mesh is initialised from a single block of data, so tile 0 is the whole level.
    impl_->polygons = mesh.getTile(0)->header ? mesh.getTile(0)->header->polyCount : 0;
    return true;
}

bool NavMesh::build(std::span<const NavMeshBox> boxes, const NavMeshSettings& s, std::string& error,
                    const NavMeshCache* cache) {
    // The old mesh goes before any check, so a failed build leaves the object empty and not
    // holding the previous level.
    clear();
    settings_ = s;
    fromCache_ = false;
    if (!s.check(error)) return false;
    Soup soup = soupOf(boxes, s.agentSlope);
    if (!checkSoup(soup, s, error)) return false;
    std::vector<float>& verts = soup.verts;
    std::vector<int>& tris = soup.tris;
    std::vector<unsigned char>& areas = soup.areas;
    // Tested before the cache and the costly stages; it catches levels made only of obstacles or
    // of faces too steep for the agents.
    if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a == RC_WALKABLE_AREA; })) {
        error = "no walkable geometry";
        return false;
    }
    const std::uint64_t key = cache ? keyOfSoup(soup, s) : 0;
    if (cache) {
        std::vector<unsigned char> stored;
        if (cache->load(key, stored)) {
            // The stored bytes are copied into Detour's memory because the mesh will free them
            // itself.
            auto* data = static_cast<unsigned char*>(dtAlloc(stored.size(), DT_ALLOC_PERM));
            std::string ignored;
            if (data) {
                std::copy(stored.begin(), stored.end(), data);
                // A refused mesh leaves impl_ clear, so the full build can carry on below. The
                // message goes to a throwaway string to keep error for failures the caller sees.
                if (adopt(data, static_cast<int>(stored.size()), ignored)) {
                    fromCache_ = true;
                    return true;
                }
            }
            log::warning("navigation mesh: ", cache->pathOf(key), " is not a mesh this game reads; building again");
        }
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Cell counts round against the agent: height and radius up, climb down. With 0.3 m cells both
    // ways, a height of 2 m becomes 7 cells, a climb of 0.5 m becomes 1 and a radius of 0.5 m
    // becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Border edges are split at 12 m, given in cells: 48 for cells of 0.25 m.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region limits are areas in cells, so their real size follows cellSize: at 0.25 m, isolated
    // regions under 64 cells (4 square metres) are dropped, and those under 400 (25 square metres)
    // are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is also the most vertices Detour accepts per polygon; a higher number makes
    // dtCreateNavMeshData fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(tris.size() / 3);
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Logging and timers are off, so the stage name passed to fail() is what tells where a build
    // stopped.
    rcContext ctx(false);
    // These owners free their results on every return below, and must outlive the Detour data
    // creation, which reads straight from their arrays.
    Heightfield solid;
    Compact chf;
    Contours cset;
    PolyMesh pmesh;
    Detail dmesh;
    auto fail = [&](const char* stage) {
        error = std::string("navigation mesh build failed at ") + stage;
        return false;
    };
    if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the height field (level too large for the cell size?)");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid.p, cfg.walkableClimb))
        return fail("rasterising");
    // This filter comes first because it adds ground: a blocked span within the climb of a
    // walkable one below becomes walkable, so a low enough obstacle can be stepped on. The next
    // two then remove ledges and spots without headroom, including among what it added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p)) return fail("compacting");
    // Ground is pulled back from walls and edges here, so the queries can treat an agent as a
    // point. Passages narrower than about two radii disappear.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) return fail("eroding by the agent radius");
    // Watershed regions: compact polygons. Slower to build than monotone
    // strips, but the mesh is built once per scene while a crowd walks it
    // every frame, and every corridor query along a path of long thin strips
    // visits many more polygons.
    if (!rcBuildDistanceField(&ctx, *chf.p)) return fail("distance field");
    // Watershed partitioning reads the distance field just built. The border size is 0 because the
    // level is one tile with no neighbours to join.
    if (!rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p)) return fail("contours");
    if (!rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p))
        return fail("detail mesh");
    if (pmesh.p->npolys == 0) {
        error = "no walkable area is left once the agent radius is kept from walls";
        return false;
    }
    // Recast leaves the flags at 0, and without this step the query filter would reject the whole
    // mesh.
    for (int i = 0; i < pmesh.p->npolys; ++i)
        pmesh.p->flags[i] = pmesh.p->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    // These are metres, unlike the cell counts in cfg. The vertices above are still in cells;
    // bmin, cs and ch let Detour turn them into positions.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets nearest-polygon lookups skip most of the tile instead of testing each
    // polygon's bounds.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("Detour data (too many vertices for one tile?)");
    // Stored before adopt(), which gives the data away, may free it and lets Detour write its
    // links into it. A failed store is only logged, since the mesh in hand is still usable.
    if (cache) {
        std::string cacheError;
        if (!cache->store(key, data, static_cast<std::size_t>(dataSize), cacheError))
            log::warning("navigation mesh: not kept for the next load: ", cacheError);
    }
    return adopt(data, dataSize, error);
}

bool NavMesh::samplePosition(const Vec3& p, const Vec3& halfExtents, Vec3& out) const {
    if (!impl_->query) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    const float he[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    // Detour reports success with a zero reference when no polygon lies in the box, hence the
    // second test. out is written only on success.
    if (dtStatusFailed(impl_->query->findNearestPoly(&p.x, he, &impl_->filter, &ref, nearest)) || !ref) return false;
    out = Vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

// The ends are first moved onto the mesh, up to 2 m sideways and 4 m up or down, so the corners
// run between those points and not exactly from and to. On failure corners is empty.
bool NavMesh::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!impl_->query) return false;
    const float he[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    dtNavMeshQuery& q = *impl_->query;
    if (dtStatusFailed(q.findNearestPoly(&from.x, he, &impl_->filter, &a, pa)) || !a) return false;
    if (dtStatusFailed(q.findNearestPoly(&to.x, he, &impl_->filter, &b, pb)) || !b) return false;
    constexpr int kMaxPolys = 256;
    dtPolyRef path[kMaxPolys];
    int npath = 0;
    if (dtStatusFailed(q.findPath(a, b, pa, pb, &impl_->filter, path, &npath, kMaxPolys)) || npath == 0) return false;
    // Detour also succeeds with a route to the reachable polygon nearest the goal, or with one cut
    // off at 256 polygons. Neither ends in b, so both count as no path.
    if (path[npath - 1] != b) return false; // only part of the way
    float straight[kMaxPolys * 3];
    int nstraight = 0;
    // Pulls the polygon corridor tight into turning points, including both ends. The two nulls
    // decline the per-corner flags and polygon references.
    if (dtStatusFailed(q.findStraightPath(pa, pb, path, npath, straight, nullptr, nullptr, &nstraight, kMaxPolys)))
        return false;
    for (int i = 0; i < nstraight; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return true;
}

} // namespace fl
