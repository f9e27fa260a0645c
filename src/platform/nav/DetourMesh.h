#pragma once
// Private to the navigation module: the Detour objects behind NavMesh.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace fl::nav_detail {

// Polygon flag of walkable ground; the query filter includes only these.
inline constexpr unsigned short kWalkFlag = 1;

struct MeshImpl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;

    MeshImpl();
    ~MeshImpl();
    void clear();
};

} // namespace fl::nav_detail
