// One frame (with its physics steps) of a field of alerted standing
// soldiers running at the player over a navigation mesh, those in range
// firing. The soldiers come in squads of 100, each standing 2.5 m apart on
// rings round the player from 8 m out, filling a 60 degree sector. Squads
// face the player from four sides with 30 degrees of open ground between
// them, wider than a crowd agent looks for neighbours, so a soldier has
// the same neighbours at every count and only the count changes. (One
// ring filled all round, as this field first was, packs a large field
// tighter than a small one: it has no open flanks, and the rings close in
// on the player. At 400 a soldier then had a quarter more neighbours to
// steer round than at 100, and that was measured, not the engine.) Every
// soldier has already seen the player (his detection volume is off) and
// his shots do not hurt, so the mission stays in play. Missions hold far
// fewer soldiers; this field is a guard against steps whose cost grows
// faster than the number of soldiers: BM_SoldiersFrame/400 within 6 times
// /100.
#include "GameBench.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneReader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace fl;

constexpr double kFrame = 1.0 / 60.0; // s of real time per frame
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;  // the same two seconds of play for every count
constexpr float kSpacing = 2.5f;      // m between soldiers, along and across the rings
constexpr float kNearEdge = 8.0f;     // m from the player to the first ring
constexpr int kSquad = 100;           // soldiers in one sector
constexpr int kSquads = 4;            // sectors round the player, a quarter turn apart
constexpr float kSector = math::kPi / 3.0f;

// Where a squad's soldiers stand, as distance from the player and angle
// from the middle of its sector.
std::vector<Vec2> squadSpots() {
    std::vector<Vec2> spots;
    for (float r = kNearEdge; static_cast<int>(spots.size()) < kSquad; r += kSpacing) {
        const int onRing = std::max(1, static_cast<int>(kSector * r / kSpacing));
        for (int k = 0; k < onRing && static_cast<int>(spots.size()) < kSquad; ++k)
            spots.emplace_back(r, kSector * ((static_cast<float>(k) + 0.5f) / static_cast<float>(onRing) - 0.5f));
    }
    return spots;
}

std::string fieldScene(int count, bool spheres) {
    Json scene;
    std::string error;
    SceneReader::readFile(std::string(FRONTLINE_SOURCE_DIR) + "/tests/data/soldiers/scenes/SoldierRange.scene.json",
                          scene, error);
    Json kept = Json::array();
    // The range's own soldiers and rounds go, and so does its wall: the
    // paths round it would make some squads' way longer than others'.
    for (const auto& o : scene["objects"])
        if (!o.contains("prefab") && o.value("name", "") != "Wall") kept.push_back(o);
    const std::vector<Vec2> squad = squadSpots();
    std::vector<Vec3> spots;
    for (int i = 0; i < count; ++i) {
        const Vec2 spot = squad[static_cast<std::size_t>(i % kSquad)];
        const float a = math::kPi + static_cast<float>(i / kSquad) * (2.0f * math::kPi / kSquads) + spot.y;
        spots.emplace_back(spot.x * std::sin(a), 0.0f, spot.x * std::cos(a));
    }
    for (int i = 0; i < count; ++i) {
        const Vec3 p = spots[static_cast<std::size_t>(i)];
        const float facing = std::atan2(-p.x, -p.z) * math::kRad2Deg; // towards the player
        Json own = {{"EnemyAI", {{"playerDetected", true}, {"alertCheck", true}}},
                    {"SplineMover", {{"moveOnStart", false}}}};
        if (!spheres) own["SphereCollider"] = {{"enabled", false}};
        kept.push_back(Json{
            {"prefab", "EnemySoldier"},
            {"name", "Soldier" + std::to_string(i)},
            {"transform", {{"position", {p.x, 0, p.z}}, {"rotation", {0, facing, 0}}}},
            {"overrides", {{"", own}, {"Rifle", {{"MuzzleFire", {{"amount", 0}}}}}}}});
    }
    scene["objects"] = kept;
    const auto dir = std::filesystem::temp_directory_path() / ("frontline-bench-soldiers-" + std::to_string(count) + (spheres ? "-spheres" : ""));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "SoldierRange.scene.json") << scene.dump();
    return (dir / "scenes").string();
}

void BM_SoldiersFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool spheres = state.range(1) != 0;
    if (count > kSquad * kSquads) {
        state.SkipWithError("more soldiers than the four squads hold");
        return;
    }
    const std::string scenes = fieldScene(count, spheres);
    bench::GameEngine game(bench::gameOptions(scenes));
    if (!game.install(state, std::filesystem::path(scenes).parent_path() / "settings.db") ||
        !game.play(state, "SoldierRange"))
        return;
    Engine& engine = game.engine;
    for (int i = 0; i < kWarmUpFrames; ++i) engine.frame(kFrame);
    for (auto _ : state) engine.frame(kFrame);
    // Seconds of a frame per soldier (printed with a prefix, as 3.1us).
    state.counters["seconds_per_soldier"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
// Each repetition plays the same two seconds on a fresh engine; the
// fastest is the least disturbed by other work on the machine.
BENCHMARK(BM_SoldiersFrame)
    ->ArgNames({"soldiers", "spheres"})
    ->ArgsProduct({{100, 200, 400}, {0, 1}})
    ->Iterations(kMeasuredFrames)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

} // namespace
