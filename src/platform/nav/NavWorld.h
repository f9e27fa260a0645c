#pragma once
// The navigation subsystem: builds the navigation mesh when a scene loads
// (from the scene's "navigation" settings and its active NavMeshSource
// objects), again when the game asks after switching level geometry on
// (rebuild), and moves the crowd of NavMeshAgents once per frame, after
// update. With a cache directory, a mesh built once is kept there and read
// back on later loads of the same geometry. Agents find it through
// NavWorld::current().
#include "platform/core/Subsystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshSettings.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fl {

class GameObject;
class NavMeshAgent;
namespace nav_detail {
struct CrowdImpl;
}

class NavWorld : public Subsystem {
public:
    NavWorld();
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    static NavWorld* current();

    const char* name() const override { return "navigation"; }
    void sceneLoaded(const Json& sceneSettings) override;
    void update(float dt) override;

    // Whether a scene about to load can have its mesh built: its "navigation"
    // settings read and are within bounds, its active sources together and
    // every source on its own (for geometry switched on later) lie within
    // the bounds NavMesh::check sets. False with one line in `error`.
    static bool checkScene(std::span<const std::unique_ptr<GameObject>> roots, const Json& sceneSettings,
                           std::string& error);
    // Builds from the active NavMeshSource objects of the current world.
    bool buildFromScene(const NavMeshSettings& settings, std::string& error);
    // Builds again from the active NavMeshSource objects, with the settings
    // of the scene last loaded: for geometry switched on after the load.
    bool rebuild(std::string& error);
    // Keeps built meshes in `directory` (empty: no cache), reading those
    // made with the game from `shipped` first.
    void setCacheDirectory(const std::string& directory, const std::string& shipped = {});
    const NavMeshCache* cache() const { return cache_ ? &*cache_ : nullptr; }
    // Boxes the current mesh was built from.
    std::size_t sourceBoxes() const { return sourceBoxes_; }
    // Builds from boxes given directly; agents rejoin the new mesh.
    bool build(std::span<const NavMeshBox> boxes, const NavMeshSettings& settings, std::string& error);
    const NavMesh& mesh() const { return mesh_; }

    // Called by the agents.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool requestDestination(NavMeshAgent& agent, const Vec3& target);
    void resetPath(NavMeshAgent& agent);
    float remainingDistance(const NavMeshAgent& agent) const;
    bool hasPath(const NavMeshAgent& agent) const;
    Vec3 velocity(const NavMeshAgent& agent) const;
    bool warp(NavMeshAgent& agent, const Vec3& position);

private:
    void resetCrowd();
    bool joinCrowd(NavMeshAgent& agent);
    void leaveCrowd(NavMeshAgent& agent);
    void pushParams(NavMeshAgent& agent);
    void moveObject(NavMeshAgent& agent, float dt);
    // The mesh point nearest `target` (searched near, then far); false when
    // none. A crowd chasing one player asks for the same point again and
    // again, so the last answer is kept until the mesh changes.
    bool nearestOnMesh(const Vec3& target, std::uint32_t& ref, Vec3& onMesh);

    struct NearestAnswer {
        bool valid = false;
        Vec3 target{0};
        std::uint32_t ref = 0;
        Vec3 onMesh{0};
    };

    NavMesh mesh_;
    NavMeshSettings sceneSettings_;
    std::optional<NavMeshCache> cache_;
    std::size_t sourceBoxes_ = 0;
    NearestAnswer lastNearest_;
    std::unique_ptr<nav_detail::CrowdImpl> crowd_;
    std::vector<NavMeshAgent*> agents_; // enabled agents, in the order they came
};

} // namespace fl
