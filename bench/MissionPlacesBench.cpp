// The missions as they are played.
//
// BM_MissionLoad: loading mission N of the gameplay scene, as the main thread sees it once
// the scene file has been read in the background behind the loading
// screen: the scene is activated and its first frames run, in which the
// level loader switches the mission on and its navigation mesh is made.
// Cold (/N/0): no mesh kept from before, so it is built. Warm (/N/1): the
// mesh built by an earlier load is read from the cache beside the settings.
// The counter slowestFrameMs is the longest single block of the main thread;
// slowestFrameCpuMs the most processor time the main thread spent in one.
//
// BM_MissionAtItsHeight/N: one frame of mission N as built, at its height,
// every wave in and every soldier alerted, running at the player or firing
// on him from cover (their rounds do no harm here, so the battle goes on),
// with its traffic, walkers and hostage moving. The fortified gate (7)
// holds the most soldiers and the city quarter (8) the most moving scenery;
// BM_MissionFrame (MissionBench.cpp) is a denser stand-in still.
#include "GameBench.h"
#include "game/state/GameConstants.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace {

using namespace fl;

// The missions' own scenes, without a window.
EngineOptions missionOptions() {
    EngineOptions o = bench::gameOptions(std::string(FRONTLINE_SOURCE_DIR) + "/scenes");
    o.headless = true;
    return o;
}

// The main thread's own processor time, milliseconds: on a shared machine a
// frame's wall time also holds the time other programs had the processor.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_MissionLoad(benchmark::State& state) {
    const int mission = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    const auto dir = std::filesystem::temp_directory_path() / "frontline-bench-load";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    bench::GameEngine game(missionOptions());
    if (!game.install(state, dir / "settings.db", mission)) return;
    Engine& engine = game.engine;
    std::string& error = game.error;
    const auto cache = dir / "navmesh";
    auto load = [&](auto&& eachFrame) {
        game::GameConstants::levelPicked = false;
        PreparedScene scene;
        if (!engine.scenes().prepare("GamePlay", scene, error)) return false;
        engine.scenes().activate(std::move(scene));
        for (int i = 0; i < 3; ++i) eachFrame();
        return true;
    };
    // A warm load follows one that built the mesh and kept it.
    if (warm && !load([&] { engine.frame(1.0 / 60.0); })) {
        state.SkipWithError(error.c_str());
        return;
    }
    double slowest = 0.0, slowestCpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) std::filesystem::remove_all(cache);
        game::GameConstants::levelPicked = false;
        PreparedScene scene;
        const bool ok = engine.scenes().prepare("GamePlay", scene, error);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine.scenes().activate(std::move(scene));
        for (int i = 0; i < 3; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const double cpu0 = threadCpuMs();
            engine.frame(1.0 / 60.0);
            slowest = std::max(slowest,
                               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            slowestCpu = std::max(slowestCpu, threadCpuMs() - cpu0);
        }
    }
    state.counters["slowestFrameMs"] = slowest;
    state.counters["slowestFrameCpuMs"] = slowestCpu;
}
BENCHMARK(BM_MissionLoad)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7, 8}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

// Sets `field` of every component of type `type` to `value`.
void setAll(Engine& engine, const char* type, const char* field, const Json& value) {
    struct NoRefs : LoadContext {
        GameObject* resolveObject(const std::string&, std::string&) override { return nullptr; }
        bool checkPrefab(const std::string&, std::string&) override { return false; }
    } noRefs;
    std::string error;
    const TypeInfo* info = Registry::global().find(type);
    for (Component* c : engine.world().componentsOfType(*info, true)) info->findField(field)->set(c, value, noRefs, error);
}

void BM_MissionAtItsHeight(benchmark::State& state) {
    const int mission = static_cast<int>(state.range(0));
    const auto dir = std::filesystem::temp_directory_path() / "frontline-bench-height";
    std::filesystem::create_directories(dir);
    bench::GameEngine game(missionOptions());
    if (!game.install(state, dir / "settings.db", mission)) return;
    game::GameConstants::levelPicked = false;
    if (!game.play(state, "GamePlay")) return;
    Engine& engine = game.engine;
    for (int i = 0; i < 3; ++i) engine.frame(1.0 / 60.0);
    // The waves of this mission, and the player the opening hands over to.
    for (const char* wave : {"level2Wave1", "level3Wave1", "level6Wave1", "level6Wave2"})
        if (GameObject* o = engine.world().findByFileId(wave)) o->setActive(true);
    if (GameObject* rig = engine.world().findByFileId(mission == 4 ? "fpPlayer" : "player")) rig->setActive(true);
    if (GameObject* flyBy = engine.world().findByFileId("followCam")) flyBy->setActive(false);
    engine.frame(1.0 / 60.0);
    setAll(engine, "MuzzleFire", "amount", Json(0));
    setAll(engine, "Timer", "timeLeft", Json(1e9));
    int soldiers = 0;
    for (const char* kind : {"EnemyAI", "EnemyAICrouch", "EnemyAIPOSChanger"}) {
        setAll(engine, kind, "alertCheck", Json(true));
        soldiers += static_cast<int>(engine.world().componentsOfType(*Registry::global().find(kind), true).size());
    }
    // Five seconds in: the squads are on the move and the gunners firing.
    for (int i = 0; i < 300; ++i) engine.frame(1.0 / 60.0);
    for (auto _ : state) engine.frame(1.0 / 60.0);
    state.counters["soldiers"] = soldiers;
}
BENCHMARK(BM_MissionAtItsHeight)->DenseRange(1, 8)->Unit(benchmark::kMicrosecond);

} // namespace
