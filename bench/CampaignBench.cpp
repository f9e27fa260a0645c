// The campaign played by the bot headless, as a ratio of simulated to wall
// time (the counter "speedup"; the goal is 100 or more). BM_Campaign plays
// the game's own scenes from the main menu over all eight missions, as far
// as the bot gets; BM_CampaignField plays the two-mission field of the
// bot's tests, which always ends in two wins.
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

void playCampaign(benchmark::State& state, const std::string& scenes, int lastMission) {
    fl::log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "frontline-bench-campaign";
    std::filesystem::create_directories(dir);
    double simulated = 0, wall = 0;
    int status = 0;
    for (auto _ : state) {
        std::filesystem::remove(dir / "settings.db");
        app::Options o;
        o.headless = true;
        o.autoplay = true;
        o.offline = true;
        o.lastMission = lastMission;
        o.scenesDir = scenes;
        o.settingsFile = (dir / "settings.db").string();
        o.traceFile = (dir / "trace.jsonl").string();
        // The bot's progress lines would mix with the benchmark's report.
        std::ostringstream quiet;
        std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
        const auto begin = std::chrono::steady_clock::now();
        status = app::run(o);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::cout.rdbuf(out);
        simulated += simulatedSeconds(o.traceFile);
    }
    state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
    state.counters["speedup"] = wall > 0 ? simulated / wall : 0;
    state.counters["all_won"] = status == 0 ? 1 : 0;
}

void BM_Campaign(benchmark::State& state) { playCampaign(state, "", 8); }
void BM_CampaignField(benchmark::State& state) {
    playCampaign(state, std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/autoplay/scenes", 2);
}

BENCHMARK(BM_Campaign)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CampaignField)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

} // namespace
