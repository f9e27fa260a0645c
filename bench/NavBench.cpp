// Costs of navigation: one crowd update of 100 walking agents, and building
// the navigation mesh of a mission-sized level.
#include "BenchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavLibrary.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/reflect/Registry.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <random>
#include <vector>

namespace {

using namespace fl;

using bench::quietOptions;

NavMeshBox box(const Vec3& at, const Vec3& size, NavArea area) {
    NavMeshBox b;
    // Boxes are only moved, never turned, so every hut and wall is aligned with the axes.
    b.localToWorld = glm::translate(Mat4(1.0f), at);
    b.size = size;
    b.area = area;
    return b;
}

// A square level `extent` metres a side with `obstacles` huts and walls on it.
std::vector<NavMeshBox> level(float extent, int obstacles) {
    // With the box centred on its position, a floor 1 m thick at y = -0.5 has its top at y = 0;
    // obstacles 3 m high centred at 1.5 then stand on it.
    std::vector<NavMeshBox> boxes{box(Vec3(0, -0.5f, 0), Vec3(extent, 1, extent), NavArea::Walkable)};
    // The fixed seed gives the same layout on every run of a build, so timings can be compared.
    std::mt19937 rng(11);
    // For an extent of 200, centres fall within 90 m of the middle and half sizes reach 4 m, so
    // obstacles stay on the floor, whose edge is at 100. Nothing keeps them from overlapping each
    // other.
    std::uniform_real_distribution<float> at(-extent * 0.45f, extent * 0.45f), size(1.0f, 8.0f);
    for (int i = 0; i < obstacles; ++i)
        boxes.push_back(box(Vec3(at(rng), 1.5f, at(rng)), Vec3(size(rng), 3.0f, size(rng)), NavArea::Obstacle));
    return boxes;
}

void BM_NavMeshBuild(benchmark::State& state) {
    // The boxes are made once, so only the build is timed, repeated into the same mesh object.
    const auto boxes = level(200.0f, 100);
    NavMesh mesh;
    std::string error;
    for (auto _ : state) {
        if (!mesh.build(boxes, NavMeshSettings{}, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    state.counters["polygons"] = mesh.polygonCount();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavCrowdUpdate(benchmark::State& state) {
    registerNavLibrary();
    Engine engine(quietOptions());
    auto owned = std::make_unique<NavWorld>();
    // The reference is taken before ownership passes to the engine; moving the pointer does not
    // move the NavWorld, so it stays valid as long as the engine keeps it.
    NavWorld& nav = *owned;
    engine.addSubsystem(std::move(owned));
    std::string error;
    if (!nav.build(level(60.0f, 20), NavMeshSettings{}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(-25.0f, 25.0f);
    std::vector<NavMeshAgent*> agents;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& o = engine.world().create("agent");
        o.transform().setPosition(Vec3(at(rng), 0, at(rng)));
        agents.push_back(&o.addComponent<NavMeshAgent>());
    }
    for (NavMeshAgent* a : agents) a->setDestination(Vec3(at(rng), 0, at(rng)));
    for (auto _ : state) {
        // Updates navigation directly instead of running an engine frame, which keeps other
        // per-frame work out of the result. Choosing new destinations below is timed too.
        nav.update(1.0f / 60.0f);
        // Agents that arrived get a new destination, so all keep walking.
        for (NavMeshAgent* a : agents)
            if (!a->hasPath()) a->setDestination(Vec3(at(rng), 0, at(rng)));
    }
    // One item is one agent updated once.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * n);
}
BENCHMARK(BM_NavCrowdUpdate)->Arg(100);

} // namespace
