// Costs of the engine core: per-frame dispatch against a plain virtual loop,
// the delayed-call scheduler with many calls pending, and loading a scene.
#include "BenchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/reflect/Registry.h"
#include "platform/scene/SceneManager.h"

#include "PlainObjects.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace fl;

// Running total that the counters add to. Handing it to DoNotOptimize keeps the compiler from
// dropping the additions as unused.
long counter = 0;

class Counter : public Behaviour {
public:
    int step = 1;
    Ref<GameObject> next;
    void update() override { counter += step; }
    void tick() { counter += step; }
    // These strings are what the rest of the benchmarks rely on: the scene file sets "step" and
    // "next", and invoke() asks for "tick". Rename one here and the matching string has to change
    // with it.
    static void describe(Describe<Counter>& d) {
        d.field("step", &Counter::step).field("next", &Counter::next).op("tick", &Counter::tick);
    }
};

using bench::quietOptions;

void BM_UpdateDispatch(benchmark::State& state) {
    Registry::global().add<Counter>("Counter");
    Engine engine(quietOptions());
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine.world().create("c").addComponent<Counter>();
    // Starts are run by hand because no engine frame is played here; the timed loop then holds
    // nothing but the dispatch.
    engine.world().runPendingStarts();
    state.counters["bytes"] = sizeof(Counter);
    for (auto _ : state) {
        engine.world().dispatch(HookList::Update);
        benchmark::DoNotOptimize(counter);
    }
    // Counts single updates, not passes, so the rate can be set beside BM_PlainVirtualLoop, which
    // runs the same two sizes.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UpdateDispatch)->Arg(100)->Arg(10000);

void BM_PlainVirtualLoop(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<bench::Plain>> objects;
    for (int i = 0; i < n; ++i) objects.push_back(bench::makePlainCounter());
    for (auto _ : state) {
        for (auto& o : objects) o->update();
        benchmark::DoNotOptimize(bench::plainCounter);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(100)->Arg(10000);

// A frame's delayed-call pass with `n` calls pending and none due: the cost
// must not grow with `n`.
void BM_InvokeScheduler(benchmark::State& state) {
    Registry::global().add<Counter>("Counter");
    Engine engine(quietOptions());
    const auto n = static_cast<int>(state.range(0));
    auto& c = engine.world().create("c").addComponent<Counter>();
    // Delays run from 1000 s upwards, one second apart. The clock below gains 1e-7 s an iteration,
    // so it would take 10,000,000,000 iterations to reach the first of them.
    for (int i = 0; i < n; ++i) c.invoke("tick", 1000.0f + static_cast<float>(i));
    double now = 0;
    for (auto _ : state) {
        now += 1e-7;
        engine.scheduler().runDue(now);
    }
    // Read after the loop: a figure below `n` would mean that calls ran while the timer was on.
    state.counters["pending"] = static_cast<double>(engine.scheduler().pending());
}
BENCHMARK(BM_InvokeScheduler)->Arg(100)->Arg(10000);

// A frame's delayed-call pass with `n` repeating calls pending, one of
// which falls due each frame: it runs by name and goes back in its place.
// The cost of a frame must not grow with `n`.
void BM_InvokeSchedulerDue(benchmark::State& state) {
    Registry::global().add<Counter>("Counter");
    Engine engine(quietOptions());
    const auto n = static_cast<int>(state.range(0));
    constexpr double kFrame = 1.0 / 60.0;
    auto& c = engine.world().create("c").addComponent<Counter>();
    // Call i first falls due in frame i + 1, then every n frames.
    for (int i = 0; i < n; ++i)
        c.invokeRepeating("tick", static_cast<float>((i + 0.5) * kFrame), static_cast<float>(n * kFrame));
    const long before = counter;
    double now = 0;
    for (auto _ : state) {
        now += kFrame;
        engine.scheduler().runDue(now);
    }
    state.counters["calls_per_frame"] =
        benchmark::Counter(static_cast<double>(counter - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_InvokeSchedulerDue)->Arg(100)->Arg(10000);

// Loads and activates a 2,000-object scene file (objects in groups of ten,
// each with a component holding a reference to its neighbour).
void BM_SceneLoad(benchmark::State& state) {
    Registry::global().add<Counter>("Counter");
    const auto dir = std::filesystem::temp_directory_path() / "frontline-bench-scenes";
    std::filesystem::create_directories(dir);
    {
        Json objects = Json::array();
        // 200 groups of one parent and nine children make the 2,000 objects.
        for (int g = 0; g < 200; ++g) {
            Json group = {{"id", "g" + std::to_string(g)}, {"name", "Group"}, {"children", Json::array()}};
            for (int i = 0; i < 9; ++i) {
                // Ids step by ten per group while `i` stops at 8, so they never clash: group 3
                // holds o30 to o38. Each child points at the one after it, which comes later in
                // the file, and the last points back at its parent: o38 refers to @g3.
                const std::string id = "o" + std::to_string(g * 10 + i);
                const std::string next = i < 8 ? "@o" + std::to_string(g * 10 + i + 1) : "@g" + std::to_string(g);
                group["children"].push_back({{"id", id},
                                             {"name", "Item"},
                                             {"transform", {{"position", {i, 0, g}}, {"rotation", {0, i * 10, 0}}}},
                                             {"components", {{{"type", "Counter"}, {"step", i}, {"next", next}}}}});
            }
            objects.push_back(group);
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the engine looks for it.
        std::ofstream(dir / "Big.scene.json") << Json{{"objects", objects}}.dump();
    }
    EngineOptions o = quietOptions();
    o.scenesDir = dir.string();
    Engine engine(o);
    for (auto _ : state) {
        // A new PreparedScene each time, since activate() takes the last one by move. Both
        // preparing and activating are inside the measured time.
        PreparedScene scene;
        std::string error;
        if (!engine.scenes().prepare("Big", scene, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine.scenes().activate(std::move(scene));
    }
    state.counters["objects"] = 2000;
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

} // namespace
