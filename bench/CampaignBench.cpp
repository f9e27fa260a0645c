// The campaign played by the bot headless, as a ratio of simulated to wall
// time (the counter "speedup"; the goal is 100 or more), each run from a
// fresh settings folder (so every mission's navigation mesh is built, as on
// a newcomer's first run, unless "kept"). BM_Campaign/first:1/last:8 plays
// the game's own scenes from the main menu over all eight missions, as far
// as the bot gets; the shorter stretches time the missions it wins (5 to 8
// with mission 5 unlocked), even while one before them cannot be won;
// BM_CampaignField plays the two-mission field of the bot's tests, which
// always ends in two wins. "all_won" is 1 when every mission played was won.
#include "app/Options.h"
#include "app/Run.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Seconds of simulated time the run's trace ends at.
double simulatedSeconds(const std::string& trace) {
    std::ifstream in(trace);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    if (last.empty()) return 0;
    const fl::Json rec = fl::Json::parse(last, nullptr, false);
    return rec.is_object() && rec.contains("realtime") ? rec["realtime"].get<double>() : 0;
}

app::Options campaignOptions(const std::filesystem::path& dir, const std::string& scenes, int firstMission,
                             int lastMission) {
    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.offline = true;
    o.firstMission = firstMission;
    o.lastMission = lastMission;
    if (firstMission > 1) o.prefs.emplace_back("unlockedLevels", firstMission);
    o.scenesDir = scenes;
    o.settingsFile = (dir / "settings.db").string();
    o.traceFile = (dir / "trace.jsonl").string();
    return o;
}

// One run of the bot with its progress lines kept from the benchmark's
// report; the exit status.
int playQuietly(const app::Options& o) {
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    const int status = app::run(o);
    std::cout.rdbuf(out);
    return status;
}

// `keptMeshes`: the navigation meshes a first run built are read back, as
// on every later run of a player's; otherwise each run starts from an empty
// folder and builds them.
void playCampaign(benchmark::State& state, const std::string& scenes, int firstMission, int lastMission,
                  bool keptMeshes) {
    fl::log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "frontline-bench-campaign";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const app::Options o = campaignOptions(dir, scenes, firstMission, lastMission);
    if (keptMeshes) playQuietly(o);
    double simulated = 0, wall = 0;
    int status = 0;
    for (auto _ : state) {
        if (keptMeshes) {
            std::filesystem::remove(dir / "settings.db");
        } else {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
        const auto begin = std::chrono::steady_clock::now();
        status = playQuietly(o);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        simulated += simulatedSeconds(o.traceFile);
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["speedup"] = wall > 0 ? simulated / wall : 0;
    state.counters["all_won"] = status == 0 ? 1 : 0;
}

// Arguments: the first and last missions played, and whether the meshes
// are kept.
void BM_Campaign(benchmark::State& state) {
    playCampaign(state, "", static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
}
void BM_CampaignField(benchmark::State& state) {
    playCampaign(state, std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/autoplay/scenes", 1, 2, false);
}

BENCHMARK(BM_Campaign)
    ->ArgNames({"first", "last", "kept"})
    ->Args({1, 8, 0})
    ->Args({1, 8, 1})
    ->Args({1, 3, 0})
    ->Args({5, 8, 0})
    ->Args({1, 3, 1})
    ->Args({5, 8, 1})
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK(BM_CampaignField)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

} // namespace
