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

// Detour's own allocations (mesh tiles, crowd agents, query nodes) go to
// the engine heap, beside the soldiers they serve. Call before making any
// Detour object; later calls do nothing.
void useEngineHeap();

} // namespace fl::nav_detail
