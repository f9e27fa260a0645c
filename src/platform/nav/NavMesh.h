#pragma once
// A navigation mesh: built once from boxes of level geometry, then queried
// for points and paths. Built by NavWorld when a scene loads.
#include "platform/core/Math.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavMeshSource.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fl {

class NavMeshCache;
namespace nav_detail {
struct MeshImpl;
}

// One box of level geometry in world space.
struct NavMeshBox {
    Mat4 localToWorld{1.0f}; // the object's transform
    Vec3 center{0, 0, 0};    // in the object's space, metres
    Vec3 size{1, 1, 1};      // full edge lengths in the object's space, metres
    NavArea area = NavArea::Walkable;
    // When set, these triangles (in the object's space) instead of the box.
    std::shared_ptr<const NavSurface> surface;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh. False with one line in `error` when nothing walkable
    // could be built (the mesh is then empty). With a cache, a mesh built
    // before from the same boxes and settings is read back instead of built,
    // and a new build is stored there.
    bool build(std::span<const NavMeshBox> boxes, const NavMeshSettings& settings, std::string& error,
               const NavMeshCache* cache = nullptr);
    // False with one line in `error` when a build of these boxes would be
    // refused: settings out of their bounds, geometry beyond 10 km of the
    // origin or not finite, or a voxel grid too large to build.
    static bool check(std::span<const NavMeshBox> boxes, const NavMeshSettings& settings, std::string& error);
    // The last build was read from the cache.
    bool fromCache() const { return fromCache_; }
    // Hash of everything a build reads: the boxes' triangles and areas and
    // the settings. Equal keys give equal meshes.
    static std::uint64_t keyOf(std::span<const NavMeshBox> boxes, const NavMeshSettings& settings);
    void clear();
    bool empty() const;
    int polygonCount() const;
    const NavMeshSettings& settings() const { return settings_; }

    // The nearest point on the mesh within `halfExtents` (metres each way) of `p`.
    bool samplePosition(const Vec3& p, const Vec3& halfExtents, Vec3& out) const;
    // The corners of the shortest path from `from` to `to` (both snapped to
    // the mesh), start and end included. False when no path joins them.
    bool findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

    nav_detail::MeshImpl& impl() const { return *impl_; }

private:
    // Makes the mesh from Detour tile data (allocated with dtAlloc), which
    // it then owns; false and an empty mesh when Detour refuses it.
    bool adopt(unsigned char* data, int dataSize, std::string& error);

    std::unique_ptr<nav_detail::MeshImpl> impl_;
    NavMeshSettings settings_;
    bool fromCache_ = false;
};

} // namespace fl
